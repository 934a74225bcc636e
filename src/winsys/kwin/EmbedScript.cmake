# Writes link.js into a C++ source as one raw string literal.
file(READ ${IN} body)
string(FIND "${body}" ")link_js\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "link.js holds the raw string's end marker")
endif()
file(WRITE ${OUT}.new "#include \"winsys/kwin/LinkProtocol.h\"\nnamespace tess::kwin {\nstd::string_view ScriptTemplate() {\n  static const char text[] = R\"link_js(${body})link_js\";\n  return {text, sizeof text - 1};\n}\n}  // namespace tess::kwin\n")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
