<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::AboutBox</name>
    <message>
        <source>About Tessellon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessellon Home Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send an email to the author</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home Page:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time loaded:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Time:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::AutoPlaceRules</name>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimised</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximised</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UnTopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Topped</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::AutoPlaceWizard</name>
    <message>
        <source>Please choose a window from the list, or type in your own value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoPlace entry already exists, do you want to overwrite the current entry?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class name:-          %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window name:-         %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Attributes:-   %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Positions:-   Left: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::BackendChoice</name>
    <message>
        <source>Only X11 programs&apos; windows are listed: this Wayland desktop lets no program manage the others</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::ButtonBar</name>
    <message>
        <source>Make a new AutoPlace entry with the Window Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large Icon View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small Icon View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::Capabilities</name>
    <message>
        <source>not available on this desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KWin lets no other program rename a window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KWin does not hand its windows&apos; icons to other programs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KWin on Wayland lets no program grab the pointer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plasma&apos;s panels are not windows another program can hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KWin on Wayland starts the screen saver itself</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KWin on Wayland lets no program press keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plasma&apos;s desktop is not a window another program can hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sway has no minimised state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sway keeps no window above the others</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sway has no stacking order to lower a window in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a Wayland program cannot take the pointer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sway&apos;s bars are not windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sway has no screen saver to start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sway has no start menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sway has no desktop window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sway has no maximised state (only full screen)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this desktop&apos;s window list (wlroots foreign toplevels) has no window rectangles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this desktop tells no program which process owns a window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this desktop hands no window icons to other programs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this desktop lets no program move or size a window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this desktop lets no program hide a window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this desktop lets no program keep a window on top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this desktop lets no program lower a window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this desktop lets no program rename a window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this desktop lets no program grab the pointer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this desktop&apos;s panels are not windows another program can hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this desktop starts its screen saver itself</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this desktop lets no program press keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this desktop has no desktop window another program can hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sway has no maximised state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KWin rolls up no Wayland window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sway has no rolled-up windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this desktop tells no program which workspace a window is on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this desktop tells no program which windows are on every workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this desktop has no rolled-up windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this backend does not keep a window&apos;s full screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this desktop has no windows maximised one way</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::CommandLine</name>
    <message>
        <source>Lists the windows of the desktop and moves, sizes, hides or places them.
Without a command the program starts, or shows the main window of the copy already running.

Commands (they run in the running copy when there is one, else directly, without a window):
  list [--all|--hidden] [--json]   the windows: handle, state, x, y, width, height, head, class,
                                   path, title (tab-separated), or a JSON array
  top|bottom|focus|restore|hide|show|centre|minimise|maximise|close MATCH
  rename MATCH TEXT
  move MATCH X Y [W H]             the outer rectangle; put &quot;--&quot; before negative numbers
  minimise-all | hide-all | undo   undo: the last window command, else the Hide All or
                                   Minimise All in effect
  rules list | apply [--dry-run] | export FILE | import FILE   (FILE &quot;-&quot;: standard output/input)

MATCH is one of --handle N, --title TEXT (exact, or with a &apos;*&apos; at its start or end),
--class TEXT or --pid N; several matching windows need --all-matches.
Exit status: 0 done, 1 nothing matched or refused, 2 usage error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The X display to use (also -display NAME).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list: visible and hidden windows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list: only hidden (withdrawn) windows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list: a JSON array.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MATCH: the window with this handle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MATCH: windows with this title.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MATCH: windows of this class.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MATCH: windows of this process.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acts on every window MATCH names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rules apply: prints what each rule would do, changing nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A command (above) and its arguments.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: tessellon95 [options] [command [args...]]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (see --help)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-%1: put &quot;--&quot; before negative numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give %1 once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the display name is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not an option of &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give --all or --hidden, not both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; takes no arguments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;rules&quot; needs list, apply, export FILE or import FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;rules %1&quot; needs one FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;rules %1&quot; takes no arguments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the FILE name is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a non-empty TEXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a number above 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number above 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; needs MATCH: --handle, --title, --class or --pid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give one MATCH only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rename needs one non-empty TEXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>move needs X Y or X Y W H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>move: &quot;%1&quot; is not a whole number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>move: the width and height must be above 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>move: X and Y must lie within -32768 and 32767</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>move: the width and height must be at most 32767</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes no TEXT or numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes no match and no arguments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing to run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs --handle, --title, --class or --pid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no window matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 windows match; give --all-matches to act on all:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is in effect already: &quot;undo&quot; puts its windows back first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing to undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the running copy&apos;s AutoPlace is stopped since its exit was asked; nothing was done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: %2; nothing was changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; nothing was changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the settings files cannot be written: the rules were not saved and are as they were</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the settings files cannot be written: the rules were not saved, and some of those before may be lost (the error log names the file)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is larger than a rules file can be</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the running copy did not answer: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a section line must end with &apos;]&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected &quot;key=value&quot; or &quot;[section]&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a key before the first section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a rule needs a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the rule &quot;%1&quot; is named twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the section [%1] belongs to no rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected &quot;%1 %2&quot; and so on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>numbers start at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>number %1 is missing before it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected &quot;text;0&quot; (a title) or &quot;text;1&quot; (a class)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a whole number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a number or empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a rule has no field &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a text file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HOME is not set and the user has no home folder: there is no private place for the settings (set HOME or XDG_CONFIG_HOME)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot open the X display: DISPLAY is not set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot open the X display &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot reach KWin: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot list this desktop&apos;s windows: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot reach sway at SWAYSOCK &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TESSELLON_BACKEND=&quot;%1&quot; is not one of x11, sway, kwin, wlroots, fake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this Wayland desktop lets no program manage its windows, and there is no XWayland display (DISPLAY is not set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no single-instance lock could be taken (%1): a second copy cannot be ruled out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the rule&apos;s name is longer than the settings file keeps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the text is longer than the settings file keeps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than %1 entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no section: this is no rules file (an empty [AutoPlace] section removes every rule)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2; nothing was done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a running copy of the program holds its lock but cannot be reached without a session bus; give this command in its window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::Form1</name>
    <message>
        <source>Loading visible windows... please wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading hidden windows... please wait</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::HelpViewer</name>
    <message>
        <source>Tessellon95 Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::HiddenWindows</name>
    <message>
        <source>&amp;Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes To &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Windows on Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to restore %1?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::Lists</name>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::LogindSessionControl</name>
    <message>
        <source>the session manager did not answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this program runs in no session</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::MainListView</name>
    <message>
        <source>Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Handle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::Menus</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Icon...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Run...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Properties...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;fresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy &amp;Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy &amp;Class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy &amp;Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy &amp;Handle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statusbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lar&amp;ge Icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;mall Icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange &amp;Icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by &amp;Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by &amp;Handle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by &amp;Class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by &amp;Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Li&amp;ne Up Icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Shrink</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always On Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;InVisible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto&amp;Hide List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;General...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Position...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Windows to disable...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;AutoPlace...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;AutoFit...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shut &amp;down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart &amp;Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit to &amp;DOS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Log on as new user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Misc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set &amp;Focus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Centre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mi&amp;nimise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ma&amp;ximise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show Main Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit to DOS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log on as new user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Minimise All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hide All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Taskbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo &amp;Minimise All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo &amp;Hide All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show All Hidden &amp;Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo Show All Hidden &amp;Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Taskbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Desktop</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::PreferencesPages</name>
    <message>
        <source>AutoUpdate Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoUpdate Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoPlace Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoPlace Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoFit Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoFit Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This desktop cannot do all of this rule: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid time, please re-enter time as a number greater than 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid value entered as new window position, please re-try</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The change could not be saved: the settings files cannot be written. The list is as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name too long, please enter a shorter one (at most 254 bytes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An AutoPlace entry of that name already exists, please choose another name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid taskbar offset, please re-enter the offset as a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::ProgramVersion</name>
    <message>
        <source>Version %1.%2.%3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::QtPrompts</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::RunDialog</name>
    <message>
        <source>&amp;Open:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type the name of a program, folder, or document, and Tessellon will open it for you.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::ShowAllHidden</name>
    <message>
        <source>No window hidden by Tessellon95 is left to show.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::ShrinkList</name>
    <message>
        <source>Windows</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::Switches</name>
    <message>
        <source>AutoUpdate enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoUpdate disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoPlace enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoPlace disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoFit enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoFit disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings cannot be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoPlace is off: turn it on now?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::SystemCommands</name>
    <message>
        <source>Shut down the computer now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The computer cannot be shut down: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart the computer now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The computer cannot be restarted: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log off now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You cannot be logged off: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot find %1

Please make sure this file is in your Windows directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open %1: the program that opens documents (xdg-open) is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no taskbar that Tessellon95 can hide on this desktop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot find &apos;%1&apos;. Make sure you typed the name correctly, and then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot run &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot run &apos;%1&apos;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|Picture Files (*.bmp)|*.bmp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save icon as bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save the icon as %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save the icon as %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::SystemInfo</name>
    <message>
        <source>%1 hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 day, %1 hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 days, %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::TaskList</name>
    <message>
        <source>Refreshing window list... please wait.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of windows Automatically hidden (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible windows (%1), hidden windows (%2), total windows (%3).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::ToolsPage</name>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The change could not be saved: the settings files cannot be written. The list is as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose either Title or Class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title or class too long, please enter a shorter one (at most 252 bytes)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::WindowProperties</name>
    <message>
        <source>Invalid left, please re-enter a new left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid top, please re-enter a new top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid width, please re-enter a new width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid height, please re-enter a new height</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::frmMove</name>
    <message>
        <source>Window Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a windows default value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controls of this window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::frmPreferences</name>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoPlace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoFit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoUpdate Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Should Tessellon refresh the window list?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How often should the list be refreshed. 1000 is 1 second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoPlace Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Should Tessellon check for windows to be AutoPlaced?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How often to check for AutoPlaces entries?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoHide Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/Disable Hiding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoTop Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/Disable Toping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselct this to save resources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Functions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>every </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>milliseconds (1/1000 seconds)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Should Tessellon appear on-top of other program windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember window size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Should Tessellon remember it&apos;s size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember window position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Should Tessellon remember it&apos;s position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control how Tessellon should start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start as normal window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Shrunken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start as box in corner of screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start in Tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start in the Tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shrink Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimise to Tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When minimising, should we instead Tray Tessellon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save current window position now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoFit Active (also enables AutoUpdate)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position all windows to fit inside the viewport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take into account taskbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you don&apos;t have the Taskbar on AutoHide, you should check this option and set the Offset to the height/width of the Taskbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taskbar width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taskbar height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Taskbar Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get&apos;s current position and size of taskbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit windows to viewport settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press ENTER to Edit, or SHIFT+ENTER to create a new entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To delete a entry, press the DELETE key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title or class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable these titles/classes for the chosen action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Minimise All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Minimise All list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hide All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Hide All list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose if entry should be a Title or a Class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add the text above as a new entry (Shift+Enter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chan&amp;ge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace the selected entry by the text above (Enter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the selected entry (Delete)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increment selection by value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrement selection by change value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount to alter selection by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make entry a class or a title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal/minise or maximise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide/Show windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top/Untop windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add the name above as a new entry (Shift+Enter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename the selected entry to the name above (Enter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visibility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Topped</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::frmWizard</name>
    <message>
        <source>Welcome to the Tessellon wizard. This wizard adds new items to the AutoPlace list.<byte value="xd"/>
<byte value="xd"/>
From the wizard, you choose a window or class that you want to add to the list. You then choose what action(s) you want carried for this new entry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose from the drop-down list a program that is currently running, or alternatively type in your own window name.<byte value="xd"/>
<byte value="xd"/>
As well as exact titles, Tessellon accepts * as a wildcard search at either the start or end of a window caption.<byte value="xd"/>
For example:- &apos;Microsoft Word - *&apos; or &apos;* - Microsoft Outlook&apos;<byte value="xd"/>
<byte value="xd"/>
Class values do not accept the * value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want all windows of this class to be AutoPlaced, or just windows matching this caption?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose from the items below what actions you want to carry out on the new AutoPlace entry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the window to where you want on the screen, or type in new values. An empty value means don&apos;t change that property for that window.<byte value="xd"/>
<byte value="xd"/>
If you cannot see the window, that is because it is either offscreen (negative TOP or LEFT values) or too small to see (0 HEIGHT and WIDTH). Changing these values manually will make the window visible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Below are the properties for the new Window or Class entry you are making for the AutoPlace list. If you want to change any of these values, then press the BACK button to go back and change them. Otherwise, press FINISH to add the new item to the AutoPlace list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want this entry to be topped or untopped?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Topped means that a window will be placed above all other windows currently running. Untopped is the default and does not alter the window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want this entry to be visible or hidden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you specify Hidden, the window will dissapear from view. By defualt, it is not Visible and therefore not affected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want this entry to be normal or minimised or maximised? If you choose normal, then you can alter the window co-ordinates on the next page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal will move a window to it&apos;s normal position, maximise and minimise carry out those functiuons on the window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will AutoPlace all windows with the same caption or with a wildcard search at the start or the end of a windows&apos; caption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Most window types have a class, for instance, Microsoft Word&apos;s class is OpusApp. When you select this option, the wizard automaitically finds the class if the caption is taken from the list. Otherwise, you must type the class in yourself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessellon Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next &gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t show this screen again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caption or class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match Caption or wildcard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All windows of this class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tess::main</name>
    <message>
        <source>Tessellon95 could not make sure that it runs only once: another copy may be running and acting on the same windows and settings.

%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
