// Marks a text the user reads for the translators, where it is written into a table or a value;
// the code that shows it looks it up in the user's language (inventory/Translate.h, or Qt's
// translate on the Qt side) under the same context.
#pragma once

#define TESS_TRANSLATE_NOOP(context, text) text
