<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Unbekannte Optionen: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Fehlender Wert nach „%1“.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Unerwarteter Wert nach „%1“.</translation>
    </message>
</context>
<context>
    <name>tess::AboutBox</name>
    <message>
        <source>About Tessellon</source>
        <translation>Über Tessellon</translation>
    </message>
    <message>
        <source>Tessellon Home Page</source>
        <translation>Tessellon-Homepage</translation>
    </message>
    <message>
        <source>Send an email to the author</source>
        <translation>Dem Autor eine E-Mail schreiben</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>&amp;Systeminfo...</translation>
    </message>
    <message>
        <source>Home Page:</source>
        <translation>Homepage:</translation>
    </message>
    <message>
        <source>Email Address:</source>
        <translation>E-Mail-Adresse:</translation>
    </message>
    <message>
        <source>Time loaded:</source>
        <translation>Geladen seit:</translation>
    </message>
    <message>
        <source>Current Time:</source>
        <translation>Aktuelle Zeit:</translation>
    </message>
</context>
<context>
    <name>tess::AutoPlaceRules</name>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Minimised</source>
        <translation>Minimiert</translation>
    </message>
    <message>
        <source>Maximised</source>
        <translation>Maximiert</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Sichtbar</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Verborgen</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>UnTopped</source>
        <translation>Nicht im Vordergrund</translation>
    </message>
    <message>
        <source>Topped</source>
        <translation>Im Vordergrund</translation>
    </message>
</context>
<context>
    <name>tess::AutoPlaceWizard</name>
    <message>
        <source>Please choose a window from the list, or type in your own value</source>
        <translation>Bitte wählen Sie ein Fenster aus der Liste, oder geben Sie selbst einen Wert ein</translation>
    </message>
    <message>
        <source>AutoPlace entry already exists, do you want to overwrite the current entry?</source>
        <translation>Der AutoPlace-Eintrag existiert bereits. Soll der vorhandene Eintrag überschrieben werden?</translation>
    </message>
    <message>
        <source>Class name:-          %1</source>
        <translation>Klassenname:-         %1</translation>
    </message>
    <message>
        <source>Window name:-         %1</source>
        <translation>Fenstername:-         %1</translation>
    </message>
    <message>
        <source>Window Attributes:-   %1</source>
        <translation>Fenstermerkmale:-     %1</translation>
    </message>
    <message>
        <source>Window Positions:-   Left: %1</source>
        <translation>Fensterposition:-    Links: %1</translation>
    </message>
    <message>
        <source>Top: %1</source>
        <translation>Oben: %1</translation>
    </message>
    <message>
        <source>Width: %1</source>
        <translation>Breite: %1</translation>
    </message>
    <message>
        <source>Height: %1</source>
        <translation>Höhe: %1</translation>
    </message>
</context>
<context>
    <name>tess::BackendChoice</name>
    <message>
        <source>Only X11 programs&apos; windows are listed: this Wayland desktop lets no program manage the others</source>
        <translation>Nur die Fenster von X11-Programmen werden aufgeführt: Diese Wayland-Arbeitsumgebung lässt kein Programm die anderen verwalten</translation>
    </message>
</context>
<context>
    <name>tess::ButtonBar</name>
    <message>
        <source>Make a new AutoPlace entry with the Window Wizard</source>
        <translation>Mit dem Fenster-Assistenten einen neuen AutoPlace-Eintrag anlegen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Maximise</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Zentrieren</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>Im Vordergrund</translation>
    </message>
    <message>
        <source>At Bottom</source>
        <translation>Im Hintergrund</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Large Icon View</source>
        <translation>Große Symbole</translation>
    </message>
    <message>
        <source>Small Icon View</source>
        <translation>Kleine Symbole</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Details View</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>tess::Capabilities</name>
    <message>
        <source>not available on this desktop</source>
        <translation>in dieser Arbeitsumgebung nicht verfügbar</translation>
    </message>
    <message>
        <source>KWin lets no other program rename a window</source>
        <translation>KWin lässt kein anderes Programm ein Fenster umbenennen</translation>
    </message>
    <message>
        <source>KWin does not hand its windows&apos; icons to other programs</source>
        <translation>KWin gibt die Symbole seiner Fenster nicht an andere Programme weiter</translation>
    </message>
    <message>
        <source>KWin on Wayland lets no program grab the pointer</source>
        <translation>KWin unter Wayland lässt kein Programm den Mauszeiger übernehmen</translation>
    </message>
    <message>
        <source>Plasma&apos;s panels are not windows another program can hide</source>
        <translation>die Leisten von Plasma sind keine Fenster, die ein anderes Programm ausblenden kann</translation>
    </message>
    <message>
        <source>KWin on Wayland starts the screen saver itself</source>
        <translation>KWin unter Wayland startet den Bildschirmschoner selbst</translation>
    </message>
    <message>
        <source>KWin on Wayland lets no program press keys</source>
        <translation>KWin unter Wayland lässt kein Programm Tasten drücken</translation>
    </message>
    <message>
        <source>Plasma&apos;s desktop is not a window another program can hide</source>
        <translation>die Arbeitsfläche von Plasma ist kein Fenster, das ein anderes Programm ausblenden kann</translation>
    </message>
    <message>
        <source>sway has no minimised state</source>
        <translation>sway kennt keinen minimierten Zustand</translation>
    </message>
    <message>
        <source>sway keeps no window above the others</source>
        <translation>sway hält kein Fenster über den anderen</translation>
    </message>
    <message>
        <source>sway has no stacking order to lower a window in</source>
        <translation>sway hat keine Stapelreihenfolge, in der ein Fenster nach unten rücken könnte</translation>
    </message>
    <message>
        <source>a Wayland program cannot take the pointer</source>
        <translation>ein Wayland-Programm kann den Mauszeiger nicht übernehmen</translation>
    </message>
    <message>
        <source>sway&apos;s bars are not windows</source>
        <translation>die Leisten von sway sind keine Fenster</translation>
    </message>
    <message>
        <source>sway has no screen saver to start</source>
        <translation>sway hat keinen Bildschirmschoner, der gestartet werden könnte</translation>
    </message>
    <message>
        <source>sway has no start menu</source>
        <translation>sway hat kein Startmenü</translation>
    </message>
    <message>
        <source>sway has no desktop window</source>
        <translation>sway hat kein Fenster für die Arbeitsfläche</translation>
    </message>
    <message>
        <source>sway has no maximised state (only full screen)</source>
        <translation>sway kennt keinen maximierten Zustand (nur Vollbild)</translation>
    </message>
    <message>
        <source>this desktop&apos;s window list (wlroots foreign toplevels) has no window rectangles</source>
        <translation>die Fensterliste dieser Arbeitsumgebung (wlroots foreign toplevels) enthält keine Fensterrechtecke</translation>
    </message>
    <message>
        <source>this desktop tells no program which process owns a window</source>
        <translation>diese Arbeitsumgebung verrät keinem Programm, welcher Prozess ein Fenster besitzt</translation>
    </message>
    <message>
        <source>this desktop hands no window icons to other programs</source>
        <translation>diese Arbeitsumgebung gibt keine Fenstersymbole an andere Programme weiter</translation>
    </message>
    <message>
        <source>this desktop lets no program move or size a window</source>
        <translation>diese Arbeitsumgebung lässt kein Programm ein Fenster verschieben oder seine Größe ändern</translation>
    </message>
    <message>
        <source>this desktop lets no program hide a window</source>
        <translation>diese Arbeitsumgebung lässt kein Programm ein Fenster ausblenden</translation>
    </message>
    <message>
        <source>this desktop lets no program keep a window on top</source>
        <translation>diese Arbeitsumgebung lässt kein Programm ein Fenster im Vordergrund halten</translation>
    </message>
    <message>
        <source>this desktop lets no program lower a window</source>
        <translation>diese Arbeitsumgebung lässt kein Programm ein Fenster in den Hintergrund legen</translation>
    </message>
    <message>
        <source>this desktop lets no program rename a window</source>
        <translation>diese Arbeitsumgebung lässt kein Programm ein Fenster umbenennen</translation>
    </message>
    <message>
        <source>this desktop lets no program grab the pointer</source>
        <translation>diese Arbeitsumgebung lässt kein Programm den Mauszeiger übernehmen</translation>
    </message>
    <message>
        <source>this desktop&apos;s panels are not windows another program can hide</source>
        <translation>die Leisten dieser Arbeitsumgebung sind keine Fenster, die ein anderes Programm ausblenden kann</translation>
    </message>
    <message>
        <source>this desktop starts its screen saver itself</source>
        <translation>diese Arbeitsumgebung startet ihren Bildschirmschoner selbst</translation>
    </message>
    <message>
        <source>this desktop lets no program press keys</source>
        <translation>diese Arbeitsumgebung lässt kein Programm Tasten drücken</translation>
    </message>
    <message>
        <source>this desktop has no desktop window another program can hide</source>
        <translation>diese Arbeitsumgebung hat kein Fenster für die Arbeitsfläche, das ein anderes Programm ausblenden kann</translation>
    </message>
    <message>
        <source>sway has no maximised state</source>
        <translation>sway kennt keinen maximierten Zustand</translation>
    </message>
    <message>
        <source>KWin rolls up no Wayland window</source>
        <translation>KWin rollt kein Wayland-Fenster auf</translation>
    </message>
    <message>
        <source>sway has no rolled-up windows</source>
        <translation>sway kennt keine aufgerollten Fenster</translation>
    </message>
    <message>
        <source>this desktop tells no program which workspace a window is on</source>
        <translation>diese Arbeitsumgebung sagt keinem Programm, auf welcher Arbeitsfläche ein Fenster liegt</translation>
    </message>
    <message>
        <source>this desktop tells no program which windows are on every workspace</source>
        <translation>diese Arbeitsumgebung sagt keinem Programm, welche Fenster auf allen Arbeitsflächen liegen</translation>
    </message>
    <message>
        <source>this desktop has no rolled-up windows</source>
        <translation>diese Arbeitsumgebung kennt keine aufgerollten Fenster</translation>
    </message>
    <message>
        <source>this backend does not keep a window&apos;s full screen</source>
        <translation>diese Anbindung hält kein Fenster im Vollbild</translation>
    </message>
    <message>
        <source>this desktop has no windows maximised one way</source>
        <translation>diese Arbeitsumgebung kennt keine nur in einer Richtung maximierten Fenster</translation>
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
        <translation>Listet die Fenster der Arbeitsumgebung auf und verschiebt sie, ändert ihre Größe,
blendet sie aus oder platziert sie.
Ohne Befehl startet das Programm oder zeigt das Hauptfenster der bereits laufenden Kopie.

Befehle (sie laufen in der laufenden Kopie, wenn es eine gibt, sonst direkt, ohne Fenster):
  list [--all|--hidden] [--json]   die Fenster: Handle, Zustand, x, y, Breite, Höhe, Bildschirm, Klasse,
                                   Pfad, Titel (durch Tabulatoren getrennt) oder ein JSON-Array
  top|bottom|focus|restore|hide|show|centre|minimise|maximise|close MATCH
  rename MATCH TEXT
  move MATCH X Y [W H]             das äußere Rechteck; vor negative Zahlen „--“ setzen
  minimise-all | hide-all | undo   undo: den letzten Fensterbefehl rückgängig machen, sonst
                                   das wirksame „Alle ausblenden“ oder „Alle minimieren“
  rules list | apply [--dry-run] | export FILE | import FILE   (FILE „-“: Standardausgabe/-eingabe)

MATCH ist eines von --handle N, --title TEXT (genau, oder mit einem „*“ am Anfang oder Ende),
--class TEXT oder --pid N; passen mehrere Fenster, ist --all-matches nötig.
Exit-Status: 0 erledigt, 1 nichts passte oder abgelehnt, 2 Aufruffehler.</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Zeigt diese Hilfe an.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Zeigt die Version an.</translation>
    </message>
    <message>
        <source>The X display to use (also -display NAME).</source>
        <translation>Das zu verwendende X-Display (auch -display NAME).</translation>
    </message>
    <message>
        <source>list: visible and hidden windows.</source>
        <translation>list: sichtbare und verborgene Fenster.</translation>
    </message>
    <message>
        <source>list: only hidden (withdrawn) windows.</source>
        <translation>list: nur verborgene (zurückgezogene) Fenster.</translation>
    </message>
    <message>
        <source>list: a JSON array.</source>
        <translation>list: ein JSON-Array.</translation>
    </message>
    <message>
        <source>MATCH: the window with this handle.</source>
        <translation>MATCH: das Fenster mit diesem Handle.</translation>
    </message>
    <message>
        <source>MATCH: windows with this title.</source>
        <translation>MATCH: Fenster mit diesem Titel.</translation>
    </message>
    <message>
        <source>MATCH: windows of this class.</source>
        <translation>MATCH: Fenster dieser Klasse.</translation>
    </message>
    <message>
        <source>MATCH: windows of this process.</source>
        <translation>MATCH: Fenster dieses Prozesses.</translation>
    </message>
    <message>
        <source>Acts on every window MATCH names.</source>
        <translation>Wirkt auf jedes Fenster, das MATCH nennt.</translation>
    </message>
    <message>
        <source>rules apply: prints what each rule would do, changing nothing.</source>
        <translation>rules apply: gibt aus, was jede Regel täte, und ändert nichts.</translation>
    </message>
    <message>
        <source>A command (above) and its arguments.</source>
        <translation>Ein Befehl (siehe oben) und seine Argumente.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumente:</translation>
    </message>
    <message>
        <source>Usage: tessellon95 [options] [command [args...]]</source>
        <translation>Aufruf: tessellon95 [Optionen] [Befehl [Argumente...]]</translation>
    </message>
    <message>
        <source>%1 (see --help)</source>
        <translation>%1 (siehe --help)</translation>
    </message>
    <message>
        <source>-%1: put &quot;--&quot; before negative numbers</source>
        <translation>-%1: vor negative Zahlen „--“ setzen</translation>
    </message>
    <message>
        <source>give %1 once</source>
        <translation>%1 nur einmal angeben</translation>
    </message>
    <message>
        <source>the display name is empty</source>
        <translation>der Name des Displays ist leer</translation>
    </message>
    <message>
        <source>%1 needs a command</source>
        <translation>%1 braucht einen Befehl</translation>
    </message>
    <message>
        <source>%1 is not an option of &quot;%2&quot;</source>
        <translation>%1 ist keine Option von „%2“</translation>
    </message>
    <message>
        <source>give --all or --hidden, not both</source>
        <translation>--all oder --hidden angeben, nicht beides</translation>
    </message>
    <message>
        <source>&quot;%1&quot; takes no arguments</source>
        <translation>„%1“ nimmt keine Argumente</translation>
    </message>
    <message>
        <source>&quot;rules&quot; needs list, apply, export FILE or import FILE</source>
        <translation>„rules“ braucht list, apply, export FILE oder import FILE</translation>
    </message>
    <message>
        <source>&quot;rules %1&quot; needs one FILE</source>
        <translation>„rules %1“ braucht genau ein FILE</translation>
    </message>
    <message>
        <source>&quot;rules %1&quot; takes no arguments</source>
        <translation>„rules %1“ nimmt keine Argumente</translation>
    </message>
    <message>
        <source>the FILE name is empty</source>
        <translation>der Name für FILE ist leer</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>%1 needs a non-empty TEXT</source>
        <translation>%1 braucht einen nicht leeren TEXT</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a number above 0</source>
        <translation>%1: „%2“ ist keine Zahl über 0</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number above 0</source>
        <translation>„%1“ ist keine Zahl über 0</translation>
    </message>
    <message>
        <source>&quot;%1&quot; needs MATCH: --handle, --title, --class or --pid</source>
        <translation>„%1“ braucht MATCH: --handle, --title, --class oder --pid</translation>
    </message>
    <message>
        <source>give one MATCH only</source>
        <translation>nur ein MATCH angeben</translation>
    </message>
    <message>
        <source>rename needs one non-empty TEXT</source>
        <translation>rename braucht genau einen nicht leeren TEXT</translation>
    </message>
    <message>
        <source>move needs X Y or X Y W H</source>
        <translation>move braucht X Y oder X Y W H</translation>
    </message>
    <message>
        <source>move: &quot;%1&quot; is not a whole number</source>
        <translation>move: „%1“ ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>move: the width and height must be above 0</source>
        <translation>move: Breite und Höhe müssen über 0 liegen</translation>
    </message>
    <message>
        <source>move: X and Y must lie within -32768 and 32767</source>
        <translation>move: X und Y müssen zwischen -32768 und 32767 liegen</translation>
    </message>
    <message>
        <source>move: the width and height must be at most 32767</source>
        <translation>move: Breite und Höhe dürfen höchstens 32767 betragen</translation>
    </message>
    <message>
        <source>%1 takes no TEXT or numbers</source>
        <translation>%1 nimmt keinen TEXT und keine Zahlen</translation>
    </message>
    <message>
        <source>%1 takes no match and no arguments</source>
        <translation>%1 nimmt kein MATCH und keine Argumente</translation>
    </message>
    <message>
        <source>nothing to run</source>
        <translation>nichts auszuführen</translation>
    </message>
    <message>
        <source>%1 needs --handle, --title, --class or --pid</source>
        <translation>%1 braucht --handle, --title, --class oder --pid</translation>
    </message>
    <message>
        <source>no window matches</source>
        <translation>kein Fenster passt</translation>
    </message>
    <message>
        <source>%1 windows match; give --all-matches to act on all:</source>
        <translation>%1 Fenster passen; mit --all-matches wirkt der Befehl auf alle:</translation>
    </message>
    <message>
        <source>%1 is in effect already: &quot;undo&quot; puts its windows back first</source>
        <translation>%1 ist bereits wirksam: „undo“ stellt zuerst seine Fenster wieder her</translation>
    </message>
    <message>
        <source>nothing to undo</source>
        <translation>nichts rückgängig zu machen</translation>
    </message>
    <message>
        <source>the running copy&apos;s AutoPlace is stopped since its exit was asked; nothing was done</source>
        <translation>AutoPlace der laufenden Kopie ist angehalten, seit ihr Beenden verlangt wurde; es wurde nichts getan</translation>
    </message>
    <message>
        <source>line %1: %2; nothing was changed</source>
        <translation>Zeile %1: %2; es wurde nichts geändert</translation>
    </message>
    <message>
        <source>%1; nothing was changed</source>
        <translation>%1; es wurde nichts geändert</translation>
    </message>
    <message>
        <source>the settings files cannot be written: the rules were not saved and are as they were</source>
        <translation>die Einstellungsdateien können nicht geschrieben werden: Die Regeln wurden nicht gespeichert und sind wie zuvor</translation>
    </message>
    <message>
        <source>the settings files cannot be written: the rules were not saved, and some of those before may be lost (the error log names the file)</source>
        <translation>die Einstellungsdateien können nicht geschrieben werden: Die Regeln wurden nicht gespeichert, und einige der bisherigen sind vielleicht verloren (das Fehlerprotokoll nennt die Datei)</translation>
    </message>
    <message>
        <source>cannot read &quot;%1&quot;</source>
        <translation>„%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is larger than a rules file can be</source>
        <translation>„%1“ ist größer, als eine Regeldatei sein kann</translation>
    </message>
    <message>
        <source>cannot write &quot;%1&quot;</source>
        <translation>„%1“ kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the running copy did not answer: %1</source>
        <translation>die laufende Kopie hat nicht geantwortet: %1</translation>
    </message>
    <message>
        <source>a section line must end with &apos;]&apos;</source>
        <translation>eine Abschnittszeile muss mit „]“ enden</translation>
    </message>
    <message>
        <source>expected &quot;key=value&quot; or &quot;[section]&quot;</source>
        <translation>erwartet wurde „Schlüssel=Wert“ oder „[Abschnitt]“</translation>
    </message>
    <message>
        <source>a key before the first section</source>
        <translation>ein Schlüssel vor dem ersten Abschnitt</translation>
    </message>
    <message>
        <source>a rule needs a name</source>
        <translation>eine Regel braucht einen Namen</translation>
    </message>
    <message>
        <source>the rule &quot;%1&quot; is named twice</source>
        <translation>die Regel „%1“ ist zweimal genannt</translation>
    </message>
    <message>
        <source>the section [%1] belongs to no rule</source>
        <translation>der Abschnitt [%1] gehört zu keiner Regel</translation>
    </message>
    <message>
        <source>expected &quot;%1 %2&quot; and so on</source>
        <translation>erwartet wurde „%1 %2“ und so weiter</translation>
    </message>
    <message>
        <source>numbers start at %1</source>
        <translation>die Nummern beginnen bei %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is given twice</source>
        <translation>„%1“ ist zweimal angegeben</translation>
    </message>
    <message>
        <source>number %1 is missing before it</source>
        <translation>davor fehlt die Nummer %1</translation>
    </message>
    <message>
        <source>expected &quot;text;0&quot; (a title) or &quot;text;1&quot; (a class)</source>
        <translation>erwartet wurde „Text;0“ (ein Titel) oder „Text;1“ (eine Klasse)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a whole number</source>
        <translation>„%1“ muss eine ganze Zahl sein</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a number or empty</source>
        <translation>„%1“ muss eine Zahl oder leer sein</translation>
    </message>
    <message>
        <source>a rule has no field &quot;%1&quot;</source>
        <translation>eine Regel hat kein Feld „%1“</translation>
    </message>
    <message>
        <source>not a text file</source>
        <translation>keine Textdatei</translation>
    </message>
    <message>
        <source>HOME is not set and the user has no home folder: there is no private place for the settings (set HOME or XDG_CONFIG_HOME)</source>
        <translation>HOME ist nicht gesetzt und der Benutzer hat keinen persönlichen Ordner: Es gibt keinen privaten Ort für die Einstellungen (HOME oder XDG_CONFIG_HOME setzen)</translation>
    </message>
    <message>
        <source>cannot open the X display: DISPLAY is not set</source>
        <translation>das X-Display kann nicht geöffnet werden: DISPLAY ist nicht gesetzt</translation>
    </message>
    <message>
        <source>cannot open the X display &quot;%1&quot;</source>
        <translation>das X-Display „%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>cannot reach KWin: %1</source>
        <translation>KWin ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>cannot list this desktop&apos;s windows: %1</source>
        <translation>die Fenster dieser Arbeitsumgebung können nicht aufgeführt werden: %1</translation>
    </message>
    <message>
        <source>cannot reach sway at SWAYSOCK &quot;%1&quot;</source>
        <translation>sway ist unter SWAYSOCK „%1“ nicht erreichbar</translation>
    </message>
    <message>
        <source>TESSELLON_BACKEND=&quot;%1&quot; is not one of x11, sway, kwin, wlroots, fake</source>
        <translation>TESSELLON_BACKEND=&quot;%1&quot; ist keiner von x11, sway, kwin, wlroots, fake</translation>
    </message>
    <message>
        <source>this Wayland desktop lets no program manage its windows, and there is no XWayland display (DISPLAY is not set)</source>
        <translation>diese Wayland-Arbeitsumgebung lässt kein Programm ihre Fenster verwalten, und es gibt kein XWayland-Display (DISPLAY ist nicht gesetzt)</translation>
    </message>
    <message>
        <source>no single-instance lock could be taken (%1): a second copy cannot be ruled out</source>
        <translation>es ließ sich keine Sperre gegen einen zweiten Start setzen (%1): Eine zweite Kopie ist nicht auszuschließen</translation>
    </message>
    <message>
        <source>the rule&apos;s name is longer than the settings file keeps</source>
        <translation>der Name der Regel ist länger, als die Einstellungsdatei ihn speichert</translation>
    </message>
    <message>
        <source>the text is longer than the settings file keeps</source>
        <translation>der Text ist länger, als die Einstellungsdatei ihn speichert</translation>
    </message>
    <message>
        <source>more than %1 entries</source>
        <translation>mehr als %1 Einträge</translation>
    </message>
    <message>
        <source>no section: this is no rules file (an empty [AutoPlace] section removes every rule)</source>
        <translation>kein Abschnitt: Dies ist keine Regeldatei (ein leerer Abschnitt [AutoPlace] entfernt alle Regeln)</translation>
    </message>
    <message>
        <source>%1: %2; nothing was done</source>
        <translation>%1: %2; es wurde nichts getan</translation>
    </message>
    <message>
        <source>a running copy of the program holds its lock but cannot be reached without a session bus; give this command in its window</source>
        <translation>eine laufende Kopie des Programms hält ihre Sperre, ist aber ohne Sitzungsbus nicht erreichbar; geben Sie diesen Befehl in ihrem Fenster</translation>
    </message>
</context>
<context>
    <name>tess::Form1</name>
    <message>
        <source>Loading visible windows... please wait</source>
        <translation>Sichtbare Fenster werden geladen ... bitte warten</translation>
    </message>
    <message>
        <source>Loading hidden windows... please wait</source>
        <translation>Verborgene Fenster werden geladen ... bitte warten</translation>
    </message>
</context>
<context>
    <name>tess::HelpViewer</name>
    <message>
        <source>Tessellon95 Help</source>
        <translation>Tessellon95-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>In&amp;dex</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
</context>
<context>
    <name>tess::HiddenWindows</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>Yes To &amp;All</source>
        <translation>Ja für a&amp;lle</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Restore Windows on Exit</source>
        <translation>Fenster beim Beenden wiederherstellen</translation>
    </message>
    <message>
        <source>Do you want to restore %1?</source>
        <translation>Möchten Sie %1 wiederherstellen?</translation>
    </message>
</context>
<context>
    <name>tess::Lists</name>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
</context>
<context>
    <name>tess::LogindSessionControl</name>
    <message>
        <source>the session manager did not answer</source>
        <translation>die Sitzungsverwaltung hat nicht geantwortet</translation>
    </message>
    <message>
        <source>this program runs in no session</source>
        <translation>dieses Programm läuft in keiner Sitzung</translation>
    </message>
</context>
<context>
    <name>tess::MainListView</name>
    <message>
        <source>Windows</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Handle</source>
        <translation>Handle</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Arbeitsfläche</translation>
    </message>
</context>
<context>
    <name>tess::Menus</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <source>&amp;Save Icon...</source>
        <translation>Symbol &amp;speichern...</translation>
    </message>
    <message>
        <source>&amp;Run...</source>
        <translation>&amp;Ausführen...</translation>
    </message>
    <message>
        <source>&amp;Properties...</source>
        <translation>&amp;Eigenschaften...</translation>
    </message>
    <message>
        <source>Re&amp;fresh</source>
        <translation>A&amp;ktualisieren</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Copy &amp;Title</source>
        <translation>&amp;Titel kopieren</translation>
    </message>
    <message>
        <source>Copy &amp;Class</source>
        <translation>&amp;Klasse kopieren</translation>
    </message>
    <message>
        <source>Copy &amp;Path</source>
        <translation>&amp;Pfad kopieren</translation>
    </message>
    <message>
        <source>Copy &amp;Handle</source>
        <translation>&amp;Handle kopieren</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <source>Statusbar</source>
        <translation>Statusleiste</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation>Seitenleiste</translation>
    </message>
    <message>
        <source>Lar&amp;ge Icons</source>
        <translation>&amp;Große Symbole</translation>
    </message>
    <message>
        <source>S&amp;mall Icons</source>
        <translation>&amp;Kleine Symbole</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>&amp;Liste</translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Arrange &amp;Icons</source>
        <translation>Symbole a&amp;nordnen</translation>
    </message>
    <message>
        <source>by &amp;Title</source>
        <translation>nach &amp;Titel</translation>
    </message>
    <message>
        <source>by &amp;Handle</source>
        <translation>nach &amp;Handle</translation>
    </message>
    <message>
        <source>by &amp;Class</source>
        <translation>nach &amp;Klasse</translation>
    </message>
    <message>
        <source>by &amp;Path</source>
        <translation>nach &amp;Pfad</translation>
    </message>
    <message>
        <source>Li&amp;ne Up Icons</source>
        <translation>Symbole &amp;ausrichten</translation>
    </message>
    <message>
        <source>&amp;Shrink</source>
        <translation>&amp;Verkleinern</translation>
    </message>
    <message>
        <source>Always On Top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>&amp;Visible</source>
        <translation>&amp;Sichtbar</translation>
    </message>
    <message>
        <source>&amp;InVisible</source>
        <translation>&amp;Unsichtbar</translation>
    </message>
    <message>
        <source>Auto&amp;Hide List</source>
        <translation>Auto&amp;Hide-Liste</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;General...</source>
        <translation>&amp;Allgemein...</translation>
    </message>
    <message>
        <source>&amp;Position...</source>
        <translation>P&amp;osition...</translation>
    </message>
    <message>
        <source>&amp;Windows to disable...</source>
        <translation>Aus&amp;zunehmende Fenster...</translation>
    </message>
    <message>
        <source>&amp;AutoPlace...</source>
        <translation>Auto&amp;Place...</translation>
    </message>
    <message>
        <source>&amp;AutoFit...</source>
        <translation>Auto&amp;Fit...</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>Shut &amp;down</source>
        <translation>Herunter&amp;fahren</translation>
    </message>
    <message>
        <source>Restart &amp;Computer</source>
        <translation>&amp;Computer neu starten</translation>
    </message>
    <message>
        <source>Exit to &amp;DOS</source>
        <translation>Zu &amp;DOS beenden</translation>
    </message>
    <message>
        <source>&amp;Log on as new user</source>
        <translation>Als neuer Benutzer an&amp;melden</translation>
    </message>
    <message>
        <source>Misc</source>
        <translation>Verschiedenes</translation>
    </message>
    <message>
        <source>Start...</source>
        <translation>Start...</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>Bildschirmschoner</translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation>&amp;Programm</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>Im Vordergrund</translation>
    </message>
    <message>
        <source>At Bottom</source>
        <translation>Im Hintergrund</translation>
    </message>
    <message>
        <source>Set &amp;Focus</source>
        <translation>&amp;Fokus setzen</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Hide</source>
        <translation>&amp;Ausblenden</translation>
    </message>
    <message>
        <source>&amp;Centre</source>
        <translation>&amp;Zentrieren</translation>
    </message>
    <message>
        <source>Mi&amp;nimise</source>
        <translation>Mi&amp;nimieren</translation>
    </message>
    <message>
        <source>Ma&amp;ximise</source>
        <translation>Ma&amp;ximieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Tray</source>
        <translation>Infobereich</translation>
    </message>
    <message>
        <source>&amp;Show Main Window</source>
        <translation>Haupt&amp;fenster anzeigen</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Herunterfahren</translation>
    </message>
    <message>
        <source>Restart Computer</source>
        <translation>Computer neu starten</translation>
    </message>
    <message>
        <source>Exit to DOS</source>
        <translation>Zu DOS beenden</translation>
    </message>
    <message>
        <source>Log on as new user</source>
        <translation>Als neuer Benutzer anmelden</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Optionen...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;Minimise All</source>
        <translation>Alle mi&amp;nimieren</translation>
    </message>
    <message>
        <source>&amp;Hide All</source>
        <translation>Alle a&amp;usblenden</translation>
    </message>
    <message>
        <source>Hide Taskbar</source>
        <translation>Taskleiste ausblenden</translation>
    </message>
    <message>
        <source>Hide Desktop</source>
        <translation>Arbeitsfläche ausblenden</translation>
    </message>
    <message>
        <source>Undo &amp;Minimise All</source>
        <translation>Rückgängig: Alle mi&amp;nimieren</translation>
    </message>
    <message>
        <source>Undo &amp;Hide All</source>
        <translation>Rückgängig: Alle a&amp;usblenden</translation>
    </message>
    <message>
        <source>Show All Hidden &amp;Windows</source>
        <translation>Alle &amp;verborgenen Fenster anzeigen</translation>
    </message>
    <message>
        <source>Undo Show All Hidden &amp;Windows</source>
        <translation>Rückgängig: Alle &amp;verborgenen Fenster anzeigen</translation>
    </message>
    <message>
        <source>Show Taskbar</source>
        <translation>Taskleiste anzeigen</translation>
    </message>
    <message>
        <source>Show Desktop</source>
        <translation>Arbeitsfläche anzeigen</translation>
    </message>
</context>
<context>
    <name>tess::PreferencesPages</name>
    <message>
        <source>AutoUpdate Enabled</source>
        <translation>AutoUpdate eingeschaltet</translation>
    </message>
    <message>
        <source>AutoUpdate Disabled</source>
        <translation>AutoUpdate ausgeschaltet</translation>
    </message>
    <message>
        <source>AutoPlace Enabled</source>
        <translation>AutoPlace eingeschaltet</translation>
    </message>
    <message>
        <source>AutoPlace Disabled</source>
        <translation>AutoPlace ausgeschaltet</translation>
    </message>
    <message>
        <source>AutoFit Enabled</source>
        <translation>AutoFit eingeschaltet</translation>
    </message>
    <message>
        <source>AutoFit Disabled</source>
        <translation>AutoFit ausgeschaltet</translation>
    </message>
    <message>
        <source>This desktop cannot do all of this rule: %1</source>
        <translation>Diese Arbeitsumgebung kann diese Regel nicht ganz ausführen: %1</translation>
    </message>
    <message>
        <source>Invalid time, please re-enter time as a number greater than 0</source>
        <translation>Ungültige Zeit, bitte geben Sie die Zeit erneut als Zahl größer als 0 ein</translation>
    </message>
    <message>
        <source>Error...</source>
        <translation>Fehler...</translation>
    </message>
    <message>
        <source>Invalid value entered as new window position, please re-try</source>
        <translation>Ungültiger Wert für die neue Fensterposition, bitte versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>The change could not be saved: the settings files cannot be written. The list is as it was.</source>
        <translation>Die Änderung konnte nicht gespeichert werden: Die Einstellungsdateien können nicht geschrieben werden. Die Liste bleibt, wie sie war.</translation>
    </message>
    <message>
        <source>Name too long, please enter a shorter one (at most 254 bytes)</source>
        <translation>Name zu lang, bitte geben Sie einen kürzeren ein (höchstens 254 Byte)</translation>
    </message>
    <message>
        <source>An AutoPlace entry of that name already exists, please choose another name</source>
        <translation>Ein AutoPlace-Eintrag dieses Namens existiert bereits, bitte wählen Sie einen anderen Namen</translation>
    </message>
    <message>
        <source>Invalid taskbar offset, please re-enter the offset as a number</source>
        <translation>Ungültiger Abstand zur Taskleiste, bitte geben Sie den Abstand erneut als Zahl ein</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation>Oben rechts</translation>
    </message>
</context>
<context>
    <name>tess::ProgramVersion</name>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
</context>
<context>
    <name>tess::QtPrompts</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Soll die Datei ersetzt werden?</translation>
    </message>
</context>
<context>
    <name>tess::RunDialog</name>
    <message>
        <source>&amp;Open:</source>
        <translation>Ö&amp;ffnen:</translation>
    </message>
    <message>
        <source>Run...</source>
        <translation>Ausführen...</translation>
    </message>
    <message>
        <source>Type the name of a program, folder, or document, and Tessellon will open it for you.</source>
        <translation>Geben Sie den Namen eines Programms, Ordners oder Dokuments ein, und Tessellon öffnet es für Sie.</translation>
    </message>
</context>
<context>
    <name>tess::ShowAllHidden</name>
    <message>
        <source>No window hidden by Tessellon95 is left to show.</source>
        <translation>Es ist kein von Tessellon95 verborgenes Fenster mehr anzuzeigen.</translation>
    </message>
</context>
<context>
    <name>tess::ShrinkList</name>
    <message>
        <source>Windows</source>
        <translation>Fenster</translation>
    </message>
</context>
<context>
    <name>tess::Switches</name>
    <message>
        <source>AutoUpdate enabled</source>
        <translation>AutoUpdate eingeschaltet</translation>
    </message>
    <message>
        <source>AutoUpdate disabled</source>
        <translation>AutoUpdate ausgeschaltet</translation>
    </message>
    <message>
        <source>AutoPlace enabled</source>
        <translation>AutoPlace eingeschaltet</translation>
    </message>
    <message>
        <source>AutoPlace disabled</source>
        <translation>AutoPlace ausgeschaltet</translation>
    </message>
    <message>
        <source>AutoFit enabled</source>
        <translation>AutoFit eingeschaltet</translation>
    </message>
    <message>
        <source>AutoFit disabled</source>
        <translation>AutoFit ausgeschaltet</translation>
    </message>
    <message>
        <source>The settings cannot be saved.</source>
        <translation>Die Einstellungen können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>AutoPlace is off: turn it on now?</source>
        <translation>AutoPlace ist ausgeschaltet: Jetzt einschalten?</translation>
    </message>
</context>
<context>
    <name>tess::SystemCommands</name>
    <message>
        <source>Shut down the computer now?</source>
        <translation>Den Computer jetzt herunterfahren?</translation>
    </message>
    <message>
        <source>The computer cannot be shut down: %1.</source>
        <translation>Der Computer kann nicht heruntergefahren werden: %1.</translation>
    </message>
    <message>
        <source>Restart the computer now?</source>
        <translation>Den Computer jetzt neu starten?</translation>
    </message>
    <message>
        <source>The computer cannot be restarted: %1.</source>
        <translation>Der Computer kann nicht neu gestartet werden: %1.</translation>
    </message>
    <message>
        <source>Log off now?</source>
        <translation>Jetzt abmelden?</translation>
    </message>
    <message>
        <source>You cannot be logged off: %1.</source>
        <translation>Sie können nicht abgemeldet werden: %1.</translation>
    </message>
    <message>
        <source>Cannot find %1

Please make sure this file is in your Windows directory</source>
        <translation>%1 wurde nicht gefunden.

Bitte stellen Sie sicher, dass sich diese Datei in Ihrem Windows-Verzeichnis befindet</translation>
    </message>
    <message>
        <source>Cannot open %1: the program that opens documents (xdg-open) is not installed.</source>
        <translation>%1 kann nicht geöffnet werden: Das Programm, das Dokumente öffnet (xdg-open), ist nicht installiert.</translation>
    </message>
    <message>
        <source>There is no taskbar that Tessellon95 can hide on this desktop.</source>
        <translation>In dieser Arbeitsumgebung gibt es keine Taskleiste, die Tessellon95 ausblenden kann.</translation>
    </message>
    <message>
        <source>Cannot find &apos;%1&apos;. Make sure you typed the name correctly, and then try again.</source>
        <translation>„%1“ wurde nicht gefunden. Stellen Sie sicher, dass Sie den Namen richtig eingegeben haben, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>Cannot run &apos;%1&apos;.</source>
        <translation>„%1“ kann nicht ausgeführt werden.</translation>
    </message>
    <message>
        <source>Cannot run &apos;%1&apos;: %2.</source>
        <translation>„%1“ kann nicht ausgeführt werden: %2.</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Die Systeminformationen sind zurzeit nicht verfügbar</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|Picture Files (*.bmp)|*.bmp</source>
        <translation>Alle Dateien (*.*)|*.*|Bilddateien (*.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>Save icon as bitmap</source>
        <translation>Symbol als Bitmap speichern</translation>
    </message>
    <message>
        <source>Cannot save the icon as %1.</source>
        <translation>Das Symbol kann nicht als %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>Cannot save the icon as %1: %2.</source>
        <translation>Das Symbol kann nicht als %1 gespeichert werden: %2.</translation>
    </message>
</context>
<context>
    <name>tess::SystemInfo</name>
    <message>
        <source>%1 hours</source>
        <translation>%1 Stunden</translation>
    </message>
    <message>
        <source>1 day, %1 hours</source>
        <translation>1 Tag, %1 Stunden</translation>
    </message>
    <message>
        <source>%1 days, %2</source>
        <translation>%1 Tage, %2</translation>
    </message>
</context>
<context>
    <name>tess::TaskList</name>
    <message>
        <source>Refreshing window list... please wait.</source>
        <translation>Fensterliste wird aktualisiert ... bitte warten.</translation>
    </message>
    <message>
        <source>Number of windows Automatically hidden (%1).</source>
        <translation>Anzahl automatisch ausgeblendeter Fenster (%1).</translation>
    </message>
    <message>
        <source>Visible windows (%1), hidden windows (%2), total windows (%3).</source>
        <translation>Sichtbare Fenster (%1), verborgene Fenster (%2), Fenster insgesamt (%3).</translation>
    </message>
</context>
<context>
    <name>tess::ToolsPage</name>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>The change could not be saved: the settings files cannot be written. The list is as it was.</source>
        <translation>Die Änderung konnte nicht gespeichert werden: Die Einstellungsdateien können nicht geschrieben werden. Die Liste bleibt, wie sie war.</translation>
    </message>
    <message>
        <source>Choose either Title or Class</source>
        <translation>Wählen Sie entweder Titel oder Klasse</translation>
    </message>
    <message>
        <source>Title or class too long, please enter a shorter one (at most 252 bytes)</source>
        <translation>Titel oder Klasse zu lang, bitte geben Sie einen kürzeren ein (höchstens 252 Byte)</translation>
    </message>
</context>
<context>
    <name>tess::WindowProperties</name>
    <message>
        <source>Invalid left, please re-enter a new left</source>
        <translation>Ungültiger Wert für Links, bitte geben Sie einen neuen Wert ein</translation>
    </message>
    <message>
        <source>Invalid top, please re-enter a new top</source>
        <translation>Ungültiger Wert für Oben, bitte geben Sie einen neuen Wert ein</translation>
    </message>
    <message>
        <source>Invalid width, please re-enter a new width</source>
        <translation>Ungültiger Wert für Breite, bitte geben Sie einen neuen Wert ein</translation>
    </message>
    <message>
        <source>Invalid height, please re-enter a new height</source>
        <translation>Ungültiger Wert für Höhe, bitte geben Sie einen neuen Wert ein</translation>
    </message>
</context>
<context>
    <name>tess::frmMove</name>
    <message>
        <source>Window Properties</source>
        <translation>Fenstereigenschaften</translation>
    </message>
    <message>
        <source>Resize Window</source>
        <translation>Fenstergröße ändern</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Select a windows default value</source>
        <translation>Eine Standardgröße für das Fenster wählen</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Controls of this window</source>
        <translation>Steuerelemente dieses Fensters</translation>
    </message>
</context>
<context>
    <name>tess::frmPreferences</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>AutoPlace</source>
        <translation>AutoPlace</translation>
    </message>
    <message>
        <source>AutoFit</source>
        <translation>AutoFit</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>Ü&amp;bernehmen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>AutoUpdate Active</source>
        <translation>AutoUpdate aktiv</translation>
    </message>
    <message>
        <source>Should Tessellon refresh the window list?</source>
        <translation>Soll Tessellon die Fensterliste aktualisieren?</translation>
    </message>
    <message>
        <source>How often should the list be refreshed. 1000 is 1 second</source>
        <translation>Wie oft die Liste aktualisiert wird; 1000 ist 1 Sekunde</translation>
    </message>
    <message>
        <source>AutoPlace Active</source>
        <translation>AutoPlace aktiv</translation>
    </message>
    <message>
        <source>Should Tessellon check for windows to be AutoPlaced?</source>
        <translation>Soll Tessellon nach Fenstern für AutoPlace suchen?</translation>
    </message>
    <message>
        <source>How often to check for AutoPlaces entries?</source>
        <translation>Wie oft nach Fenstern für AutoPlace-Einträge gesucht wird</translation>
    </message>
    <message>
        <source>AutoHide Active</source>
        <translation>AutoHide aktiv</translation>
    </message>
    <message>
        <source>Enable/Disable Hiding</source>
        <translation>Ausblenden ein-/ausschalten</translation>
    </message>
    <message>
        <source>AutoTop Active</source>
        <translation>AutoTop aktiv</translation>
    </message>
    <message>
        <source>Enable/Disable Toping</source>
        <translation>In den Vordergrund holen ein-/ausschalten</translation>
    </message>
    <message>
        <source>Display icons</source>
        <translation>Symbole anzeigen</translation>
    </message>
    <message>
        <source>Deselct this to save resources</source>
        <translation>Ausschalten, um Ressourcen zu sparen</translation>
    </message>
    <message>
        <source>Automatic Functions</source>
        <translation>Automatische Funktionen</translation>
    </message>
    <message>
        <source>every </source>
        <translation>alle </translation>
    </message>
    <message>
        <source>milliseconds (1/1000 seconds)</source>
        <translation>Millisekunden (1/1000 Sekunden)</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>Should Tessellon appear on-top of other program windows</source>
        <translation>Soll Tessellon über den Fenstern anderer Programme erscheinen?</translation>
    </message>
    <message>
        <source>Remember window size</source>
        <translation>Fenstergröße merken</translation>
    </message>
    <message>
        <source>Should Tessellon remember it&apos;s size</source>
        <translation>Soll Tessellon seine Größe merken?</translation>
    </message>
    <message>
        <source>Remember window position</source>
        <translation>Fensterposition merken</translation>
    </message>
    <message>
        <source>Should Tessellon remember it&apos;s position</source>
        <translation>Soll Tessellon seine Position merken?</translation>
    </message>
    <message>
        <source>Start Position</source>
        <translation>Startposition</translation>
    </message>
    <message>
        <source>Control how Tessellon should start.</source>
        <translation>Legt fest, wie Tessellon startet.</translation>
    </message>
    <message>
        <source>Start Normal</source>
        <translation>Normal starten</translation>
    </message>
    <message>
        <source>Start as normal window</source>
        <translation>Als normales Fenster starten</translation>
    </message>
    <message>
        <source>Start Shrunken</source>
        <translation>Verkleinert starten</translation>
    </message>
    <message>
        <source>Start as box in corner of screen</source>
        <translation>Als Kästchen in einer Bildschirmecke starten</translation>
    </message>
    <message>
        <source>Start in Tray</source>
        <translation>Im Infobereich starten</translation>
    </message>
    <message>
        <source>Start in the Tray</source>
        <translation>Im Infobereich starten</translation>
    </message>
    <message>
        <source>Shrink Position</source>
        <translation>Ecke des Kästchens</translation>
    </message>
    <message>
        <source>Minimise to Tray</source>
        <translation>In den Infobereich minimieren</translation>
    </message>
    <message>
        <source>When minimising, should we instead Tray Tessellon</source>
        <translation>Soll Tessellon beim Minimieren stattdessen in den Infobereich gehen?</translation>
    </message>
    <message>
        <source>Save current window position now</source>
        <translation>Aktuelle Fensterposition jetzt speichern</translation>
    </message>
    <message>
        <source>AutoFit Active (also enables AutoUpdate)</source>
        <translation>AutoFit aktiv (schaltet auch AutoUpdate ein)</translation>
    </message>
    <message>
        <source>Position all windows to fit inside the viewport</source>
        <translation>Alle Fenster so platzieren, dass sie in den sichtbaren Bereich passen</translation>
    </message>
    <message>
        <source>Take into account taskbar</source>
        <translation>Taskleiste berücksichtigen</translation>
    </message>
    <message>
        <source>If you don&apos;t have the Taskbar on AutoHide, you should check this option and set the Offset to the height/width of the Taskbar</source>
        <translation>Wenn die Taskleiste nicht automatisch ausgeblendet wird, sollten Sie diese Option einschalten und den Abstand auf die Höhe/Breite der Taskleiste setzen</translation>
    </message>
    <message>
        <source>Bottom Offset</source>
        <translation>Abstand unten</translation>
    </message>
    <message>
        <source>Top Offset</source>
        <translation>Abstand oben</translation>
    </message>
    <message>
        <source>Left Offset</source>
        <translation>Abstand links</translation>
    </message>
    <message>
        <source>Right Offset</source>
        <translation>Abstand rechts</translation>
    </message>
    <message>
        <source>Taskbar width</source>
        <translation>Breite der Taskleiste</translation>
    </message>
    <message>
        <source>Taskbar height</source>
        <translation>Höhe der Taskleiste</translation>
    </message>
    <message>
        <source>Get Taskbar Position</source>
        <translation>Position der Taskleiste ermitteln</translation>
    </message>
    <message>
        <source>Get&apos;s current position and size of taskbar</source>
        <translation>Ermittelt die aktuelle Position und Größe der Taskleiste</translation>
    </message>
    <message>
        <source>Fit windows to viewport settings</source>
        <translation>Einpassen der Fenster</translation>
    </message>
    <message>
        <source>Press ENTER to Edit, or SHIFT+ENTER to create a new entry</source>
        <translation>EINGABE zum Bearbeiten, UMSCHALT+EINGABE für einen neuen Eintrag</translation>
    </message>
    <message>
        <source>To delete a entry, press the DELETE key</source>
        <translation>Zum Löschen eines Eintrags die ENTF-Taste drücken</translation>
    </message>
    <message>
        <source>Title or class</source>
        <translation>Titel oder Klasse</translation>
    </message>
    <message>
        <source>Disable these titles/classes for the chosen action</source>
        <translation>Diese Titel/Klassen von der gewählten Aktion ausnehmen</translation>
    </message>
    <message>
        <source>&amp;Minimise All</source>
        <translation>Alle &amp;minimieren</translation>
    </message>
    <message>
        <source>Show Minimise All list</source>
        <translation>Die Liste für „Alle minimieren“ anzeigen</translation>
    </message>
    <message>
        <source>&amp;Hide All</source>
        <translation>Alle a&amp;usblenden</translation>
    </message>
    <message>
        <source>Show Hide All list</source>
        <translation>Die Liste für „Alle ausblenden“ anzeigen</translation>
    </message>
    <message>
        <source>Choose if entry should be a Title or a Class</source>
        <translation>Wählen, ob der Eintrag ein Titel oder eine Klasse ist</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>Hin&amp;zufügen</translation>
    </message>
    <message>
        <source>Add the text above as a new entry (Shift+Enter)</source>
        <translation>Den Text oben als neuen Eintrag hinzufügen (Umschalt+Eingabe)</translation>
    </message>
    <message>
        <source>Chan&amp;ge</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>Replace the selected entry by the text above (Enter)</source>
        <translation>Den gewählten Eintrag durch den Text oben ersetzen (Eingabe)</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete the selected entry (Delete)</source>
        <translation>Den gewählten Eintrag löschen (Entf)</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Left position</source>
        <translation>Linke Position</translation>
    </message>
    <message>
        <source>Top position</source>
        <translation>Obere Position</translation>
    </message>
    <message>
        <source>Window width</source>
        <translation>Fensterbreite</translation>
    </message>
    <message>
        <source>Window height</source>
        <translation>Fensterhöhe</translation>
    </message>
    <message>
        <source>Increment selection by value</source>
        <translation>Auswahl um den Wert erhöhen</translation>
    </message>
    <message>
        <source>Decrement selection by change value</source>
        <translation>Auswahl um den Änderungswert verringern</translation>
    </message>
    <message>
        <source>Amount to alter selection by</source>
        <translation>Betrag, um den die Auswahl geändert wird</translation>
    </message>
    <message>
        <source>Make entry a class or a title</source>
        <translation>Den Eintrag zur Klasse oder zum Titel machen</translation>
    </message>
    <message>
        <source>Normal/minise or maximise</source>
        <translation>Normal, minimieren oder maximieren</translation>
    </message>
    <message>
        <source>Hide/Show windows</source>
        <translation>Fenster ausblenden oder anzeigen</translation>
    </message>
    <message>
        <source>Top/Untop windows</source>
        <translation>Fenster in den Vordergrund holen oder nicht</translation>
    </message>
    <message>
        <source>Add the name above as a new entry (Shift+Enter)</source>
        <translation>Den Namen oben als neuen Eintrag hinzufügen (Umschalt+Eingabe)</translation>
    </message>
    <message>
        <source>Rename the selected entry to the name above (Enter)</source>
        <translation>Den gewählten Eintrag in den Namen oben umbenennen (Eingabe)</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Visibility</source>
        <translation>Sichtbarkeit</translation>
    </message>
    <message>
        <source>Topped</source>
        <translation>Vordergrund</translation>
    </message>
</context>
<context>
    <name>tess::frmWizard</name>
    <message>
        <source>Welcome to the Tessellon wizard. This wizard adds new items to the AutoPlace list.<byte value="xd"/>
<byte value="xd"/>
From the wizard, you choose a window or class that you want to add to the list. You then choose what action(s) you want carried for this new entry.</source>
        <translation>Willkommen beim Tessellon-Assistenten. Dieser Assistent fügt der AutoPlace-Liste neue Einträge hinzu.<byte value="xd"/>
<byte value="xd"/>
Im Assistenten wählen Sie ein Fenster oder eine Klasse, die Sie der Liste hinzufügen möchten. Danach wählen Sie, welche Aktion(en) für diesen neuen Eintrag ausgeführt werden sollen.</translation>
    </message>
    <message>
        <source>Choose from the drop-down list a program that is currently running, or alternatively type in your own window name.<byte value="xd"/>
<byte value="xd"/>
As well as exact titles, Tessellon accepts * as a wildcard search at either the start or end of a window caption.<byte value="xd"/>
For example:- &apos;Microsoft Word - *&apos; or &apos;* - Microsoft Outlook&apos;<byte value="xd"/>
<byte value="xd"/>
Class values do not accept the * value.</source>
        <translation>Wählen Sie aus der Liste ein Programm, das gerade läuft, oder geben Sie selbst einen Fensternamen ein.<byte value="xd"/>
<byte value="xd"/>
Neben genauen Titeln nimmt Tessellon * als Platzhalter am Anfang oder am Ende eines Fenstertitels an.<byte value="xd"/>
Zum Beispiel: &apos;Microsoft Word - *&apos; oder &apos;* - Microsoft Outlook&apos;<byte value="xd"/>
<byte value="xd"/>
Klassen nehmen den Platzhalter * nicht an.</translation>
    </message>
    <message>
        <source>Do you want all windows of this class to be AutoPlaced, or just windows matching this caption?</source>
        <translation>Sollen alle Fenster dieser Klasse per AutoPlace platziert werden oder nur Fenster, die zu diesem Titel passen?</translation>
    </message>
    <message>
        <source>Choose from the items below what actions you want to carry out on the new AutoPlace entry.</source>
        <translation>Wählen Sie unten, welche Aktionen für den neuen AutoPlace-Eintrag ausgeführt werden sollen.</translation>
    </message>
    <message>
        <source>Move the window to where you want on the screen, or type in new values. An empty value means don&apos;t change that property for that window.<byte value="xd"/>
<byte value="xd"/>
If you cannot see the window, that is because it is either offscreen (negative TOP or LEFT values) or too small to see (0 HEIGHT and WIDTH). Changing these values manually will make the window visible.</source>
        <translation>Verschieben Sie das Fenster an die gewünschte Stelle des Bildschirms, oder geben Sie neue Werte ein. Ein leerer Wert bedeutet, dass diese Eigenschaft des Fensters nicht geändert wird.<byte value="xd"/>
<byte value="xd"/>
Wenn Sie das Fenster nicht sehen, liegt es außerhalb des Bildschirms (negative Werte für OBEN oder LINKS) oder ist zu klein (HÖHE und BREITE 0). Wenn Sie diese Werte von Hand ändern, wird das Fenster sichtbar.</translation>
    </message>
    <message>
        <source>Below are the properties for the new Window or Class entry you are making for the AutoPlace list. If you want to change any of these values, then press the BACK button to go back and change them. Otherwise, press FINISH to add the new item to the AutoPlace list.</source>
        <translation>Unten stehen die Eigenschaften des neuen Fenster- oder Klasseneintrags für die AutoPlace-Liste. Wenn Sie einen dieser Werte ändern möchten, gehen Sie mit ZURÜCK zurück und ändern ihn. Andernfalls fügen Sie mit FERTIG STELLEN den neuen Eintrag der AutoPlace-Liste hinzu.</translation>
    </message>
    <message>
        <source>Do you want this entry to be topped or untopped?</source>
        <translation>Soll dieser Eintrag in den Vordergrund geholt werden oder nicht?</translation>
    </message>
    <message>
        <source>Topped means that a window will be placed above all other windows currently running. Untopped is the default and does not alter the window.</source>
        <translation>„Im Vordergrund“ legt ein Fenster über alle anderen laufenden Fenster. „Nicht im Vordergrund“ ist die Voreinstellung und ändert das Fenster nicht.</translation>
    </message>
    <message>
        <source>Do you want this entry to be visible or hidden?</source>
        <translation>Soll dieser Eintrag sichtbar oder verborgen sein?</translation>
    </message>
    <message>
        <source>If you specify Hidden, the window will dissapear from view. By defualt, it is not Visible and therefore not affected.</source>
        <translation>Mit „Verborgen“ verschwindet das Fenster aus der Ansicht. Voreingestellt ist „Sichtbar“; das Fenster bleibt dann unberührt.</translation>
    </message>
    <message>
        <source>Do you want this entry to be normal or minimised or maximised? If you choose normal, then you can alter the window co-ordinates on the next page.</source>
        <translation>Soll dieser Eintrag normal, minimiert oder maximiert sein? Mit „Normal“ können Sie auf der nächsten Seite die Koordinaten des Fensters ändern.</translation>
    </message>
    <message>
        <source>Normal will move a window to it&apos;s normal position, maximise and minimise carry out those functiuons on the window</source>
        <translation>„Normal“ bringt ein Fenster an seine normale Position; „Minimiert“ und „Maximiert“ minimieren bzw. maximieren das Fenster</translation>
    </message>
    <message>
        <source>This will AutoPlace all windows with the same caption or with a wildcard search at the start or the end of a windows&apos; caption</source>
        <translation>Damit werden alle Fenster mit demselben Titel oder mit einem Platzhalter am Anfang oder Ende des Fenstertitels per AutoPlace platziert</translation>
    </message>
    <message>
        <source>Most window types have a class, for instance, Microsoft Word&apos;s class is OpusApp. When you select this option, the wizard automaitically finds the class if the caption is taken from the list. Otherwise, you must type the class in yourself.</source>
        <translation>Die meisten Fensterarten haben eine Klasse, die von Microsoft Word zum Beispiel heißt OpusApp. Mit dieser Option ermittelt der Assistent die Klasse selbst, wenn der Titel aus der Liste stammt. Andernfalls müssen Sie die Klasse selbst eingeben.</translation>
    </message>
    <message>
        <source>Tessellon Wizard</source>
        <translation>Tessellon-Assistent</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Back</source>
        <translation>&lt;&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;&gt;</source>
        <translation>&amp;Weiter &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Fertig stellen</translation>
    </message>
    <message>
        <source>Don&apos;t show this screen again</source>
        <translation>Diese Seite nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>Caption or class</source>
        <translation>Titel oder Klasse</translation>
    </message>
    <message>
        <source>Match Caption or wildcard</source>
        <translation>Titel oder Platzhaltermuster</translation>
    </message>
    <message>
        <source>All windows of this class</source>
        <translation>Alle Fenster dieser Klasse</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Links:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
</context>
<context>
    <name>tess::main</name>
    <message>
        <source>Tessellon95 could not make sure that it runs only once: another copy may be running and acting on the same windows and settings.

%1</source>
        <translation>Tessellon95 konnte nicht sicherstellen, dass es nur einmal läuft: Möglicherweise läuft eine weitere Kopie und wirkt auf dieselben Fenster und Einstellungen.

%1</translation>
    </message>
</context>
</TS>
