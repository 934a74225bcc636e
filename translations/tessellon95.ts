<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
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
    <name>tess::ShrinkList</name>
    <message>
        <source>Windows</source>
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
</TS>
