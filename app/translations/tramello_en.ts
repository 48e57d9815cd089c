<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>AppDelegate</name>
    <message>
        <source>Non è stato possibile aprire un gestore di file per mostrare «%1».</source>
        <translation>No file manager could be opened to show “%1”.</translation>
    </message>
</context>
<context>
    <name>AppModel</name>
    <message>
        <source>ffprobe non è ancora installato. Dal Terminale: %1</source>
        <translation>ffprobe is not installed yet. From the Terminal: %1</translation>
    </message>
    <message>
        <source>Scegli i video da rinominare, o le cartelle che li contengono</source>
        <translation>Choose the videos to rename, or the folders that contain them</translation>
    </message>
    <message>
        <source>Aggiungi</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>«%1» non è stato rinominato. %2</source>
        <translation>“%1” was not renamed. %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file non sono stati rinominati. Il motivo di ciascuno è nei Dettagli.</source>
        <translation>
            <numerusform>%n file was not renamed. The reason is in Details.</numerusform>
            <numerusform>%n files were not renamed. The reason for each is in Details.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Non è stato possibile ripristinare %n file: forse sono stati spostati o rinominati nel frattempo.</source>
        <translation>
            <numerusform>%n file could not be restored: it may have been moved or renamed in the meantime.</numerusform>
            <numerusform>%n files could not be restored: they may have been moved or renamed in the meantime.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nuovo template</source>
        <translation>New Template</translation>
    </message>
    <message>
        <source>Copia di %1</source>
        <translation>Copy of %1</translation>
    </message>
    <message>
        <source>File bloccato</source>
        <translation>File locked</translation>
    </message>
    <message>
        <source>Non rinominato</source>
        <translation>Not renamed</translation>
    </message>
    <message>
        <source>Il file è bloccato: ha l&apos;attributo immutabile. Toglilo con «sudo chattr -i» e riprova.</source>
        <translation>The file is locked: it has the immutable attribute. Remove it with “sudo chattr -i” and try again.</translation>
    </message>
    <message>
        <source>Il file è bloccato. Togli la spunta da «Bloccato» in Ottieni informazioni del Finder e riprova.</source>
        <translation>The file is locked. Deselect “Locked” in the Finder&apos;s Get Info window and try again.</translation>
    </message>
    <message>
        <source>Il file non è più qui: è stato spostato, rinominato o cancellato fuori da Tramello.</source>
        <translation>The file is no longer here: it was moved, renamed or deleted outside Tramello.</translation>
    </message>
    <message>
        <source>ffprobe non è ancora installato. Installa FFmpeg con il gestore di pacchetti del sistema.</source>
        <translation>ffprobe is not installed yet. Install FFmpeg with your system&apos;s package manager.</translation>
    </message>
    <message>
        <source>Il recupero è stato interrotto: la rinomina resta da completare o da riportare ai nomi di prima.</source>
        <translation>The recovery was stopped: the rename still has to be finished or rolled back to the previous names.</translation>
    </message>
    <message numerus="yes">
        <source>e altri %n.</source>
        <translation>
            <numerusform>and %n more.</numerusform>
            <numerusform>and %n more.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file della rinomina interrotta non sono stati sistemati:</source>
        <translation>
            <numerusform>%n file of the interrupted rename was not settled:</numerusform>
            <numerusform>%n files of the interrupted rename were not settled:</numerusform>
        </translation>
    </message>
    <message>
        <source>La rinomina interrotta è stata completata: ogni file ha il nuovo nome.</source>
        <translation>The interrupted rename was finished: every file has its new name.</translation>
    </message>
    <message>
        <source>La rinomina interrotta è stata annullata: ogni file ha di nuovo il nome di prima.</source>
        <translation>The interrupted rename was rolled back: every file has its previous name again.</translation>
    </message>
</context>
<context>
    <name>BatchProgress</name>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Tramello</source>
        <translation>Tramello</translation>
    </message>
    <message>
        <source>Interruzione dopo il file in corso…</source>
        <translation>Stopping after the current file…</translation>
    </message>
    <message>
        <source>Rinomina dei file: %1 di %2</source>
        <translation>Renaming files: %1 of %2</translation>
    </message>
    <message>
        <source>Ritorno ai nomi di prima: %1 di %2</source>
        <translation>Restoring the previous names: %1 of %2</translation>
    </message>
    <message>
        <source>Recupero della rinomina interrotta: %1 di %2</source>
        <translation>Recovering the interrupted rename: %1 of %2</translation>
    </message>
</context>
<context>
    <name>BatchRecovery</name>
    <message>
        <source>Non c&apos;è né «%1» né «%2»: il file è stato spostato o cancellato nel frattempo, quindi è stato lasciato com&apos;è.</source>
        <translation>Neither “%1” nor “%2” exists: the file was moved or deleted in the meantime, so it was left as it is.</translation>
    </message>
    <message>
        <source>Ci sono sia «%1» sia «%2»: non si può sapere quale sia il file della rinomina, quindi sono stati lasciati com&apos;è.</source>
        <translation>Both “%1” and “%2” exist: there is no telling which is the renamed file, so both were left as they are.</translation>
    </message>
    <message>
        <source>Il file ha ancora due nomi.</source>
        <translation>The file still has two names.</translation>
    </message>
    <message>
        <source>Nella cronologia non c&apos;è una rinomina interrotta con l&apos;identificativo %1.</source>
        <translation>The history holds no interrupted rename with the identifier %1.</translation>
    </message>
    <message>
        <source>La rinomina %1 non è stata interrotta: non c&apos;è niente da recuperare.</source>
        <translation>The rename %1 was not interrupted: there is nothing to recover.</translation>
    </message>
    <message>
        <source>La rinomina %1 è ancora in corso.</source>
        <translation>The rename %1 is still running.</translation>
    </message>
</context>
<context>
    <name>BlockChip</name>
    <message>
        <source>Togli questa sezione</source>
        <translation>Remove this section</translation>
    </message>
    <message>
        <source>blocco libero</source>
        <translation>custom block</translation>
    </message>
    <message>
        <source>Togli %1</source>
        <translation>Remove %1</translation>
    </message>
    <message>
        <source>Testo «%1»</source>
        <translation>Text “%1”</translation>
    </message>
    <message>
        <source>Testo fisso: fai clic per cambiarlo</source>
        <translation>Fixed text: click to change it</translation>
    </message>
    <message>
        <source>Sezione %1</source>
        <translation>Section %1</translation>
    </message>
    <message>
        <source>Fai clic per le opzioni, trascina per spostare</source>
        <translation>Click for options, drag to move</translation>
    </message>
</context>
<context>
    <name>BlockEditor</name>
    <message>
        <source>I blocchi tornano disponibili quando l&apos;errore del template è corretto.</source>
        <translation>Blocks become available again once the template error is fixed.</translation>
    </message>
    <message>
        <source>Mostra il testo</source>
        <translation>Show Text</translation>
    </message>
    <message>
        <source>Blocchi del template</source>
        <translation>Template blocks</translation>
    </message>
    <message>
        <source>Aggiungi un valore con i pulsanti qui sotto.</source>
        <translation>Add a value with the buttons below.</translation>
    </message>
    <message>
        <source>Aggiungi</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Aggiungi %1</source>
        <translation>Add %1</translation>
    </message>
    <message>
        <source>Aggiunge in fondo.</source>
        <translation>Adds it at the end.</translation>
    </message>
    <message>
        <source>testo</source>
        <translation>text</translation>
    </message>
    <message>
        <source>Aggiungi un testo fisso</source>
        <translation>Add fixed text</translation>
    </message>
    <message>
        <source>Testo fisso, scritto così com&apos;è</source>
        <translation>Fixed text, written as is</translation>
    </message>
    <message>
        <source>blocco libero</source>
        <translation>custom block</translation>
    </message>
    <message>
        <source>Aggiungi un blocco libero</source>
        <translation>Add a custom block</translation>
    </message>
    <message>
        <source>Più valori che stanno insieme, come S{stagione}E{episodio}: sparisce se ne manca uno</source>
        <translation>Several values that belong together, like S{season}E{episode}: disappears if one is missing</translation>
    </message>
    <message>
        <source>Opzioni del blocco</source>
        <translation>Block options</translation>
    </message>
</context>
<context>
    <name>BlockOptions</name>
    <message>
        <source>Togli</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Testo</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Valore</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Prima</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>Dopo</source>
        <translation>After</translation>
    </message>
    <message>
        <source>Scrittura</source>
        <translation>Case</translation>
    </message>
    <message>
        <source>Com&apos;è</source>
        <translation>As is</translation>
    </message>
    <message>
        <source>MAIUSCOLO</source>
        <translation>UPPERCASE</translation>
    </message>
    <message>
        <source>minuscolo</source>
        <translation>lowercase</translation>
    </message>
    <message>
        <source>Iniziali Maiuscole</source>
        <translation>Title Case</translation>
    </message>
    <message>
        <source>Contenuto</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>Sposta verso l&apos;inizio</source>
        <translation>Move toward the start</translation>
    </message>
    <message>
        <source>Sposta verso la fine</source>
        <translation>Move toward the end</translation>
    </message>
    <message>
        <source>Si scrive così com&apos;è fra una sezione e l&apos;altra.</source>
        <translation>Written as is between one section and the next.</translation>
    </message>
    <message>
        <source>Il testo prima e dopo sparisce insieme al valore, quando manca.</source>
        <translation>The text before and after disappears with the value when it is missing.</translation>
    </message>
    <message>
        <source>Si scrive come un template, per esempio S{stagione}E{episodio}. Sparisce per intero se manca uno dei suoi valori.</source>
        <translation>Written like a template, for example S{season}E{episode}. Disappears entirely if any of its values is missing.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>mostra questo aiuto ed esce</source>
        <translation>show this help and exit</translation>
    </message>
    <message>
        <source>mostra la versione ed esce</source>
        <translation>show the version and exit</translation>
    </message>
    <message>
        <source>«%1» non è UTF-8 valido</source>
        <translation>“%1” is not valid UTF-8</translation>
    </message>
    <message>
        <source>opzione sconosciuta «%1»</source>
        <translation>unknown option “%1”</translation>
    </message>
    <message>
        <source>%1 compare più di una volta</source>
        <translation>%1 is given more than once</translation>
    </message>
    <message>
        <source>%1 non vuole un valore</source>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <source>%1 vuole un valore</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>%1 vuole un valore; un valore che comincia con «-» si scrive %1=%2</source>
        <translation>%1 needs a value; a value that begins with “-” is written %1=%2</translation>
    </message>
    <message>
        <source>%1; uso: %2</source>
        <translation>%1; usage: %2</translation>
    </message>
    <message>
        <source>COMANDO [OPZIONE...] [OPERANDO...]</source>
        <translation>COMMAND [OPTION...] [OPERAND...]</translation>
    </message>
    <message>
        <source>[OPZIONE...]</source>
        <translation>[OPTION...]</translation>
    </message>
    <message>
        <source>Uso: %1</source>
        <translation>Usage: %1</translation>
    </message>
    <message>
        <source>Opzioni:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Operandi:</source>
        <translation>Operands:</translation>
    </message>
    <message>
        <source>Legge i nomi dei file video e li rinomina con un modello, senza finestra.</source>
        <translation>Reads the names of video files and renames the files through a template, without a window.</translation>
    </message>
    <message>
        <source>Comandi:</source>
        <translation>Commands:</translation>
    </message>
    <message>
        <source>«%1 COMANDO --help» mostra le opzioni di un comando; «man %1» descrive tutto.</source>
        <translation>“%1 COMMAND --help” shows the options of a command; “man %1” describes everything.</translation>
    </message>
    <message>
        <source>manca %1</source>
        <translation>%1 is missing</translation>
    </message>
    <message>
        <source>valore «%1» non valido per %2; i valori possibili sono %3</source>
        <translation>invalid value “%1” for %2; the possible values are %3</translation>
    </message>
    <message>
        <source>operando di troppo «%1»</source>
        <translation>unexpected operand “%1”</translation>
    </message>
    <message>
        <source>comando sconosciuto «%1»</source>
        <translation>unknown command “%1”</translation>
    </message>
    <message>
        <source>non è stato possibile leggere lo standard input: %1</source>
        <translation>could not read standard input: %1</translation>
    </message>
    <message>
        <source>ffprobe non è installato: i valori vengono solo dai nomi dei file</source>
        <translation>ffprobe is not installed; the values come from the file names only</translation>
    </message>
    <message>
        <source>i valori letti dal nome di ogni file, come righe JSON</source>
        <translation>the values read from the name of each file, as JSON lines</translation>
    </message>
    <message>
        <source>legge anche dentro ogni file con ffprobe (quattro alla volta)</source>
        <translation>also reads inside each file with ffprobe (four at a time)</translation>
    </message>
    <message>
        <source>NOME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>un nome o percorso di file; senza, ogni riga dello standard input</source>
        <translation>a file name or path; without any, every line of standard input</translation>
    </message>
    <message>
        <source>Scrive un oggetto JSON per riga, con le chiavi name, title, year, season, episode,
episodeTitle, resolution, source, hdr, videoCodec, bitDepth, audioCodec, audioChannels,
languages, subtitles, edition, group, originalName; con --probe anche origins e probe.</source>
        <translation>Writes one JSON object per line, with the keys name, title, year, season, episode,
episodeTitle, resolution, source, hdr, videoCodec, bitDepth, audioCodec, audioChannels,
languages, subtitles, edition, group, originalName; with --probe also origins and probe.</translation>
    </message>
    <message>
        <source>«%1» non esiste</source>
        <translation>“%1” does not exist</translation>
    </message>
    <message numerus="yes">
        <source>nomi saltati perché non sono UTF-8 valido: %n</source>
        <translation>
            <numerusform>%n name skipped because it is not valid UTF-8</numerusform>
            <numerusform>%n names skipped because they are not valid UTF-8</numerusform>
        </translation>
    </message>
    <message>
        <source>pianifica i nuovi nomi dei file video nei percorsi, poi rinomina quelli pronti</source>
        <translation>plans the new names of the video files at the paths, then renames the ready ones</translation>
    </message>
    <message>
        <source>scrive il piano e non rinomina nulla</source>
        <translation>writes the plan and renames nothing</translation>
    </message>
    <message>
        <source>PERCORSO</source>
        <translation>PATH</translation>
    </message>
    <message>
        <source>un file (di qualsiasi estensione) o una cartella (i suoi video)</source>
        <translation>a file (of any extension) or a folder (its videos)</translation>
    </message>
    <message>
        <source>MODELLO</source>
        <translation>PATTERN</translation>
    </message>
    <message>
        <source>il modello dei nuovi nomi, come {titolo}&lt; ({anno})&gt;</source>
        <translation>the pattern of the new names, such as {title}&lt; ({year})&gt;</translation>
    </message>
    <message>
        <source>TESTO</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>il testo tra le parole di un valore (di solito uno spazio)</source>
        <translation>the text between the words of a value (by default a space)</translation>
    </message>
    <message>
        <source>toglie la punteggiatura dai titoli</source>
        <translation>removes punctuation from titles</translation>
    </message>
    <message>
        <source>lascia l&apos;estensione come è scritta (di solito in minuscolo)</source>
        <translation>keeps the extension as it is written (by default in lower case)</translation>
    </message>
    <message>
        <source>non è stato possibile scrivere sullo standard output: %1</source>
        <translation>could not write to standard output: %1</translation>
    </message>
    <message>
        <source>controlla ogni modello e lo riscrive in forma normale, come righe JSON</source>
        <translation>checks each pattern and writes it back in normal form, as JSON lines</translation>
    </message>
    <message>
        <source>LINGUA</source>
        <translation>LANG</translation>
    </message>
    <message>
        <source>la lingua dei segnaposto scritti (di solito quella del sistema)</source>
        <translation>the language of the placeholder names written (by default the system’s)</translation>
    </message>
    <message>
        <source>un modello di nomi; senza, ogni riga dello standard input</source>
        <translation>a name pattern; without any, every line of standard input</translation>
    </message>
    <message>
        <source>Scrive una riga JSON per modello, con le chiavi pattern, ok e normal, o pattern, ok, error,
name e message; esce con 1 quando un modello non è valido.</source>
        <translation>Writes one JSON line per pattern, with the keys pattern, ok and normal, or pattern, ok, error,
name and message; exits with 1 when a pattern is not valid.</translation>
    </message>
    <message>
        <source>ogni nome di file, una tabulazione e il suo nuovo nome</source>
        <translation>each file name, a tab and its new name</translation>
    </message>
    <message>
        <source>Nei campi, tabulazione, a capo, ritorno a capo e barra rovesciata si scrivono \t, \n, \r, \\.</source>
        <translation type="vanished">In the fields, tab, line feed, carriage return and backslash are written \t, \n, \r, \\.</translation>
    </message>
    <message>
        <source>le rinomine del registro, dalla più recente</source>
        <translation>the renames of the journal, newest first</translation>
    </message>
    <message>
        <source>Scrive per ogni rinomina l&apos;identificativo, l&apos;ora d&apos;inizio (ISO 8601, UTC), lo stato
(complete, interrupted, undone o partial), il numero di file e la cartella, separati da
tabulazioni.</source>
        <translation>Writes for each rename its identifier, its start time (ISO 8601, UTC), its state
(complete, interrupted, undone or partial), the number of files and the folder, separated by
tabs.</translation>
    </message>
    <message>
        <source>ci vuole --finish oppure --rollback</source>
        <translation>--finish or --rollback is needed</translation>
    </message>
    <message>
        <source>«%1» non è l&apos;identificativo di una rinomina</source>
        <translation>“%1” is not the identifier of a rename</translation>
    </message>
    <message>
        <source>completa o annulla le rinomine interrotte</source>
        <translation>finishes or rolls back the interrupted renames</translation>
    </message>
    <message>
        <source>completa ogni rinomina interrotta: ogni file prende il nuovo nome</source>
        <translation>finishes every interrupted rename: every file gets its new name</translation>
    </message>
    <message>
        <source>annulla ogni rinomina interrotta: ogni file riprende il nome di prima</source>
        <translation>rolls back every interrupted rename: every file gets its previous name again</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>l&apos;identificativo di una rinomina interrotta; senza, tutte, dalla più vecchia</source>
        <translation>the identifier of an interrupted rename; without it, all of them, oldest first</translation>
    </message>
    <message>
        <source>Vuole --finish oppure --rollback. Scrive renamed o failed per ogni spostamento che fa, come
rename, e conflict con il motivo per un file che lascia com&apos;è perché esistono sia il nome
di prima sia il nuovo, o nessuno dei due. Esce con 0 se ogni rinomina interrotta è stata
sistemata per intero, 1 altrimenti.</source>
        <translation>Needs --finish or --rollback. Writes renamed or failed for each move it makes, as rename
does, and conflict with the reason for a file it leaves as it is because both its previous
and its new name exist, or neither. Exits with 0 when every interrupted rename was settled
whole, 1 otherwise.</translation>
    </message>
    <message>
        <source>Scrive per ogni file ready, unchanged o conflict, il percorso, il nuovo nome (e per un
conflitto il motivo), separati da tabulazioni; poi renamed o failed (con l&apos;errore) a ogni
spostamento. Tabulazione, a capo, ritorno a capo e barra rovesciata si scrivono \t, \n,
\r, \\. Esce con 0 se nulla è fallito, 1 altrimenti, 2 per una riga di comando sbagliata.
Ogni rinomina è scritta nel registro prima di spostare il primo file (vedi history, undo,
recover).</source>
        <translation type="vanished">Writes for each file ready, unchanged or conflict, the path, the new name (and for a
conflict the reason), separated by tabs; then renamed or failed (with the error) at each
move. Tab, line feed, carriage return and backslash are written \t, \n, \r, \\.
Exits with 0 when nothing failed, 1 otherwise, 2 for a command line that is not right.
Every rename is written to the journal before the first file moves (see history, undo,
recover).</translation>
    </message>
    <message>
        <source>nella cronologia non c&apos;è nessuna rinomina da annullare</source>
        <translation>the history holds no rename to undo</translation>
    </message>
    <message>
        <source>riporta ai nomi di prima i file di una rinomina</source>
        <translation>gives the files of a rename their previous names back</translation>
    </message>
    <message>
        <source>l&apos;identificativo della rinomina (history lo scrive); senza, l&apos;ultima rinomina completa</source>
        <translation>the identifier of the rename (history writes it); without it, the newest complete rename</translation>
    </message>
    <message>
        <source>Scrive ready, il percorso e il nome di prima per ogni file ancora rinominato da quella
rinomina, poi renamed o failed (con l&apos;errore) a ogni spostamento, come rename. Un file
spostato nel frattempo non torna indietro e gli altri sì. Esce con 0 se ogni file è tornato
al nome di prima, 1 altrimenti o se non c&apos;è niente da annullare.</source>
        <translation>Writes ready, the path and the previous name for each file still renamed by that rename,
then renamed or failed (with the error) at each move, as rename does. A file moved in the
meantime is not put back, and the others are. Exits with 0 when every file has its previous
name again, 1 otherwise or when there is nothing to undo.</translation>
    </message>
    <message>
        <source>Scrive per ogni file ready, unchanged o conflict, il percorso, il nuovo nome (e per un
conflitto il motivo), separati da tabulazioni, e dopo ogni video i suoi file associati allo
stesso modo; poi renamed o failed (con l&apos;errore) a ogni spostamento: un video e i suoi file
associati sono rinominati insieme o per niente. Tabulazione, a capo, ritorno a capo e barra
rovesciata si scrivono \t, \n, \r, \\. Esce con 0 se nulla è fallito, 1 altrimenti, 2 per
una riga di comando sbagliata.
Ogni rinomina è scritta nel registro prima di spostare il primo file (vedi history, undo,
recover).</source>
        <translation>Writes for each file ready, unchanged or conflict, the path, the new name (and for a
conflict the reason), separated by tabs, and after each video its companion files the same
way; then renamed or failed (with the error) at each move: a video and its companion files
are renamed together or not at all. Tab, line feed, carriage return and backslash are written
\t, \n, \r, \\. Exits with 0 when nothing failed, 1 otherwise, 2 for a command line that is
not right.
Every rename is written to the journal before the first file moves (see history, undo,
recover).</translation>
    </message>
    <message>
        <source>lascia fuori i file associati a ogni video (sottotitoli, .nfo, immagini)</source>
        <translation>leaves out the companion files of each video (subtitles, .nfo, images)</translation>
    </message>
    <message>
        <source>Dopo un file che è sul disco, i suoi file associati (sottotitoli, .nfo, immagini) allo stesso
modo, uno per riga. Nei campi, tabulazione, a capo, ritorno a capo e barra rovesciata si
scrivono \t, \n, \r, \\.</source>
        <translation>After a file that is on disk, its companion files (subtitles, .nfo, images) the same way,
one per line. In the fields, tab, line feed, carriage return and backslash are written \t, \n,
\r, \\.</translation>
    </message>
    <message>
        <source>valore «%1» non valido per %2: serve un numero intero positivo</source>
        <translation>invalid value “%1” for %2: a positive whole number is needed</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>usa N thread (predefinito: uno per core); con --probe, al più N ffprobe alla volta, fino a quattro</source>
        <translation>uses N threads (default: one per core); with --probe, at most N ffprobe runs at a time, up to four</translation>
    </message>
    <message>
        <source>con --probe, non legge né scrive la cache dei risultati di ffprobe</source>
        <translation>with --probe, neither reads nor writes the cache of ffprobe’s results</translation>
    </message>
    <message>
        <source>--finish e --rollback si escludono: ci vuole uno dei due</source>
        <translation>--finish and --rollback exclude each other: one of them is needed</translation>
    </message>
</context>
<context>
    <name>ContentView</name>
    <message>
        <source>Tramello</source>
        <translation>Tramello</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Aggiungi</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Aggiungi file o cartelle</source>
        <translation>Add files or folders</translation>
    </message>
    <message>
        <source>Togli</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Togli dall&apos;elenco i file selezionati, senza cancellarli</source>
        <translation>Remove the selected files from the list without deleting them</translation>
    </message>
    <message>
        <source>Svuota</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Svuota l&apos;elenco, senza cancellare i file</source>
        <translation>Clear the list without deleting the files</translation>
    </message>
    <message>
        <source>Annulla rinomina</source>
        <translation>Undo Rename</translation>
    </message>
    <message>
        <source>Riporta i file dell&apos;ultima rinomina al nome di prima</source>
        <translation>Give the files of the last rename their previous names back</translation>
    </message>
    <message>
        <source>Rinomina selezionati</source>
        <translation>Rename Selected</translation>
    </message>
    <message>
        <source>Rinomina tutti</source>
        <translation>Rename All</translation>
    </message>
    <message>
        <source>Dettagli</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Mostra o nascondi i dettagli del file selezionato</source>
        <translation>Show or hide the details of the selected file</translation>
    </message>
    <message>
        <source>Barra degli strumenti</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Nessun video</source>
        <translation>No Videos</translation>
    </message>
    <message>
        <source>Trascina qui i video o le cartelle che li contengono.</source>
        <translation>Drag videos here, or the folders that contain them.</translation>
    </message>
    <message>
        <source>Aggiungi…</source>
        <translation>Add…</translation>
    </message>
    <message numerus="yes">
        <source>%n file</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n da rinominare</source>
        <translation>
            <numerusform>%n ready</numerusform>
            <numerusform>%n ready</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n in conflitto</source>
        <translation>
            <numerusform>%n conflict</numerusform>
            <numerusform>%n conflicts</numerusform>
        </translation>
    </message>
    <message>
        <source>Rinomina</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Mostra nella cartella</source>
        <translation>Show in Folder</translation>
    </message>
    <message>
        <source>Togli dall&apos;elenco</source>
        <translation>Remove from List</translation>
    </message>
    <message>
        <source>Finché l&apos;app resta aperta puoi tornare indietro con «Annulla rinomina».</source>
        <translation>As long as the app stays open, you can go back with “Undo Rename”.</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message numerus="yes">
        <source>Rinominare %n file?</source>
        <translation>
            <numerusform>Rename %n file?</numerusform>
            <numerusform>Rename %n files?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Rinomina %n file</source>
        <translation>
            <numerusform>Rename %n File</numerusform>
            <numerusform>Rename %n Files</numerusform>
        </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Dati tecnici letti con %1</source>
        <translation>Technical data read with %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Aggiungi file o cartelle…</source>
        <translation>Add Files or Folders…</translation>
    </message>
    <message>
        <source>Impostazioni…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>Esci</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Annulla l&apos;aggiunta</source>
        <translation>Cancel Adding</translation>
    </message>
    <message>
        <source>Annulla l&apos;aggiunta: l&apos;elenco resta com&apos;era</source>
        <translation>Cancel adding: the list stays as it was</translation>
    </message>
    <message numerus="yes">
        <source>Aggiunta di %n file…</source>
        <translation>
            <numerusform>Adding %n file…</numerusform>
            <numerusform>Adding %n files…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ricerca dei video: %n trovati</source>
        <translation>
            <numerusform>Looking for videos: %n found</numerusform>
            <numerusform>Looking for videos: %n found</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 di %n file letti</source>
        <translation>
            <numerusform>%1 of %n file read</numerusform>
            <numerusform>%1 of %n files read</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>nomi saltati perché non sono UTF-8 valido: %n</source>
        <translation>
            <numerusform>%n name skipped because it is not valid UTF-8</numerusform>
            <numerusform>%n names skipped because they are not valid UTF-8</numerusform>
        </translation>
    </message>
    <message>
        <source>Cronologia…</source>
        <translation>History…</translation>
    </message>
    <message>
        <source>Le ultime rinomine, da annullare anche dopo aver chiuso l&apos;app</source>
        <translation>The latest renames, which can be undone even after the app was closed</translation>
    </message>
</context>
<context>
    <name>FFProbe</name>
    <message>
        <source>TRAMELLO_FFPROBE indica «%1», che non è un file eseguibile.</source>
        <translation>TRAMELLO_FFPROBE names “%1”, which is not an executable file.</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>Annulla rinomina</source>
        <translation>Undo Rename</translation>
    </message>
    <message>
        <source>Completa</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Riporta ai nomi di prima</source>
        <translation>Roll Back to Previous Names</translation>
    </message>
    <message>
        <source>Cronologia</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Le ultime rinomine, con la più recente in cima. Una rinomina si può annullare finché i suoi file restano dove li ha lasciati; quelli spostati nel frattempo restano dove sono.</source>
        <translation>The latest renames, the most recent at the top. A rename can be undone as long as its files stay where it left them; those moved in the meantime stay where they are.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Operazione</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Cartella</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Stato</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Riporta al nome di prima i file della rinomina scelta che sono ancora dove li ha lasciati</source>
        <translation>Give the files of the chosen rename that are still where it left them their previous names back</translation>
    </message>
    <message>
        <source>Dà a ogni file della rinomina interrotta il nome che doveva avere</source>
        <translation>Give every file of the interrupted rename the name it was to have</translation>
    </message>
    <message>
        <source>Riporta ogni file della rinomina interrotta al nome che aveva prima</source>
        <translation>Give every file of the interrupted rename the name it had before</translation>
    </message>
    <message>
        <source>Interrotta</source>
        <translation>Interrupted</translation>
    </message>
    <message>
        <source>Annullata</source>
        <translation>Undone</translation>
    </message>
    <message>
        <source>In parte</source>
        <translation>Partly undone</translation>
    </message>
    <message>
        <source>Annullamento</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Rinomina</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>In corso</source>
        <translation>Running</translation>
    </message>
</context>
<context>
    <name>InspectorView</name>
    <message>
        <source>Dal nome del file</source>
        <translation>From the file name</translation>
    </message>
    <message>
        <source>Letto dal file con ffprobe</source>
        <translation>Read from the file with ffprobe</translation>
    </message>
    <message>
        <source>Scritto a mano</source>
        <translation>Entered by hand</translation>
    </message>
    <message>
        <source>Nessun file selezionato</source>
        <translation>No File Selected</translation>
    </message>
    <message>
        <source>Seleziona un file per vedere e correggere ciò che è stato rilevato, o più file per correggerli insieme.</source>
        <translation>Select a file to see and correct what was detected, or several files to correct them together.</translation>
    </message>
    <message>
        <source>Nome del file</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Nuovo nome</source>
        <translation>New name</translation>
    </message>
    <message>
        <source>Dati tecnici</source>
        <translation>Technical data</translation>
    </message>
    <message>
        <source>Problema</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>File selezionati</source>
        <translation>Selected files</translation>
    </message>
    <message>
        <source>Ciò che scrivi in un campo vale per tutti i file selezionati.</source>
        <translation>What you type in a field applies to all the selected files.</translation>
    </message>
    <message>
        <source>Ripristina i valori rilevati</source>
        <translation>Restore Detected Values</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Informazioni</source>
        <translation>Information</translation>
    </message>
    <message numerus="yes">
        <source>%n file selezionati</source>
        <translation>
            <numerusform>%n file selected</numerusform>
            <numerusform>%n files selected</numerusform>
        </translation>
    </message>
    <message>
        <source>Solo dal nome: ffprobe non è installato</source>
        <translation>From the name only: ffprobe is not installed</translation>
    </message>
    <message>
        <source>Lettura del file in corso…</source>
        <translation>Reading the file…</translation>
    </message>
    <message>
        <source>Dati tecnici letti dal file</source>
        <translation>Technical data read from the file</translation>
    </message>
    <message>
        <source>Solo dal nome. %1</source>
        <translation>From the name only. %1</translation>
    </message>
    <message>
        <source>Valori diversi</source>
        <translation>Multiple values</translation>
    </message>
    <message>
        <source>Nessuna origine</source>
        <translation>No origin</translation>
    </message>
    <message>
        <source>File associati</source>
        <translation>Companion Files</translation>
    </message>
</context>
<context>
    <name>ItemTableModel</name>
    <message>
        <source>Stato</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Nome attuale</source>
        <translation>Current Name</translation>
    </message>
    <message>
        <source>Nuovo nome</source>
        <translation>New Name</translation>
    </message>
    <message numerus="yes">
        <source>%1, con %n file associati</source>
        <translation>
            <numerusform>%1, with %n companion file</numerusform>
            <numerusform>%1, with %n companion files</numerusform>
        </translation>
    </message>
    <message>
        <source>File associati:</source>
        <translation>Companion files:</translation>
    </message>
</context>
<context>
    <name>LaunchArguments</name>
    <message>
        <source>tramello [OPZIONE...] [PERCORSO...]</source>
        <translation>tramello [OPTION...] [PATH...]</translation>
    </message>
    <message>
        <source>Uso: %1</source>
        <translation>Usage: %1</translation>
    </message>
    <message>
        <source>Apre Tramello con i file e le cartelle indicati; se Tramello è già aperto, li aggiunge alla
sua finestra.

Opzioni:
  -h, --help     mostra questo aiuto ed esce
      --version  mostra la versione ed esce
      --         ciò che segue è un percorso, anche se comincia con «-»

Valgono anche le opzioni di Qt, come -style NOME. «man tramello» descrive tutto.</source>
        <translation>Opens Tramello with the files and folders given; when Tramello is already open, adds them to
its window.

Options:
  -h, --help     show this help and exit
      --version  show the version and exit
      --         what follows is a path, even if it begins with “-”

Qt’s own options, such as -style NAME, work too. “man tramello” describes everything.</translation>
    </message>
    <message>
        <source>non è stato possibile scrivere sullo standard output</source>
        <translation>could not write to standard output</translation>
    </message>
    <message>
        <source>opzione sconosciuta «%1»; uso: %2</source>
        <translation>unknown option “%1”; usage: %2</translation>
    </message>
    <message>
        <source>«%1» non è UTF-8 valido: non viene aperto</source>
        <translation>“%1” is not valid UTF-8: it is not opened</translation>
    </message>
</context>
<context>
    <name>MediaField</name>
    <message>
        <source>Titolo</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Titolo del film o della serie, dal nome del file. Es. Il Faro-Fantasma</source>
        <translation>Title of the film or series, from the file name. E.g. Il Faro-Fantasma</translation>
    </message>
    <message>
        <source>Anno</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Anno di uscita, dal nome del file. Es. 2011</source>
        <translation>Release year, from the file name. E.g. 2011</translation>
    </message>
    <message>
        <source>Stagione</source>
        <translation>Season</translation>
    </message>
    <message>
        <source>Numero di stagione su due cifre. Es. 01</source>
        <translation>Season number, two digits. E.g. 01</translation>
    </message>
    <message>
        <source>Episodio</source>
        <translation>Episode</translation>
    </message>
    <message>
        <source>Numero di episodio su due cifre. Es. 03</source>
        <translation>Episode number, two digits. E.g. 03</translation>
    </message>
    <message>
        <source>Titolo dell&apos;episodio</source>
        <translation>Episode title</translation>
    </message>
    <message>
        <source>Titolo dell&apos;episodio, dal nome del file o dai suoi metadati. Es. La notte del faro</source>
        <translation>Episode title, from the file name or its metadata. E.g. La notte del faro</translation>
    </message>
    <message>
        <source>Risoluzione</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Risoluzione verticale. Es. 2160p, 1080p</source>
        <translation>Vertical resolution. E.g. 2160p, 1080p</translation>
    </message>
    <message>
        <source>Sorgente</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Da dove viene il video. Es. BDRip, WEB-DL, BluRay</source>
        <translation>Where the video comes from. E.g. BDRip, WEB-DL, BluRay</translation>
    </message>
    <message>
        <source>HDR</source>
        <translation>HDR</translation>
    </message>
    <message>
        <source>Formato HDR, se c&apos;è. Es. HDR, HDR10+, DV</source>
        <translation>HDR format, if any. E.g. HDR, HDR10+, DV</translation>
    </message>
    <message>
        <source>Codec video</source>
        <translation>Video codec</translation>
    </message>
    <message>
        <source>Codec video. Es. x265, H264, AV1</source>
        <translation>Video codec. E.g. x265, H264, AV1</translation>
    </message>
    <message>
        <source>Profondità colore</source>
        <translation>Color depth</translation>
    </message>
    <message>
        <source>Profondità colore, se indicata. Es. 10bit</source>
        <translation>Color depth, if stated. E.g. 10bit</translation>
    </message>
    <message>
        <source>Codec audio</source>
        <translation>Audio codec</translation>
    </message>
    <message>
        <source>Codec della traccia audio principale. Es. AC3, DTS-HD MA</source>
        <translation>Codec of the main audio track. E.g. AC3, DTS-HD MA</translation>
    </message>
    <message>
        <source>Canali audio</source>
        <translation>Audio channels</translation>
    </message>
    <message>
        <source>Canali della traccia audio principale. Es. 5.1</source>
        <translation>Channels of the main audio track. E.g. 5.1</translation>
    </message>
    <message>
        <source>Prima lingua</source>
        <translation>First language</translation>
    </message>
    <message>
        <source>Lingua della prima traccia audio. Es. ita</source>
        <translation>Language of the first audio track. E.g. eng</translation>
    </message>
    <message>
        <source>Lingue audio</source>
        <translation>Audio languages</translation>
    </message>
    <message>
        <source>Lingue di tutte le tracce audio. Es. ita eng</source>
        <translation>Languages of all audio tracks. E.g. eng fra</translation>
    </message>
    <message>
        <source>Sottotitoli</source>
        <translation>Subtitles</translation>
    </message>
    <message>
        <source>Lingue dei sottotitoli. Es. ita eng</source>
        <translation>Subtitle languages. E.g. eng fra</translation>
    </message>
    <message>
        <source>Edizione</source>
        <translation>Edition</translation>
    </message>
    <message>
        <source>Edizione particolare. Es. Extended, Remastered</source>
        <translation>Special edition. E.g. Extended, Remastered</translation>
    </message>
    <message>
        <source>Gruppo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Gruppo che ha pubblicato il file. Es. backup</source>
        <translation>Group that released the file. E.g. backup</translation>
    </message>
    <message>
        <source>Nome originale</source>
        <translation>Original name</translation>
    </message>
    <message>
        <source>Nome attuale del file, senza estensione</source>
        <translation>Current file name, without extension</translation>
    </message>
</context>
<context>
    <name>MediaInfo</name>
    <message>
        <source>Non è un anno: scrivi solo cifre, per esempio 2011. Così il nuovo nome resta senza anno.</source>
        <translation>This is not a year: type digits only, for example 2011. As it is, the new name has no year.</translation>
    </message>
    <message>
        <source>Non è un numero di stagione: scrivi solo cifre, per esempio 1. Così il nuovo nome resta senza stagione.</source>
        <translation>This is not a season number: type digits only, for example 1. As it is, the new name has no season.</translation>
    </message>
    <message>
        <source>Non è un numero di episodio: scrivi solo cifre, per esempio 3. Così il nuovo nome resta senza episodio.</source>
        <translation>This is not an episode number: type digits only, for example 3. As it is, the new name has no episode.</translation>
    </message>
</context>
<context>
    <name>ProbeBanner</name>
    <message>
        <source>ffprobe non è installato</source>
        <translation>ffprobe is not installed</translation>
    </message>
    <message>
        <source>Codec, risoluzione, HDR e lingue vengono letti solo dal nome del file. Per leggerli dal video installa FFmpeg dal Terminale: %1</source>
        <translation>Codecs, resolution, HDR and languages are read from the file name only. To read them from the video, install FFmpeg from the Terminal: %1</translation>
    </message>
    <message>
        <source>Copia il comando</source>
        <translation>Copy Command</translation>
    </message>
    <message>
        <source>Riprova</source>
        <translation>Try Again</translation>
    </message>
    <message>
        <source>ffprobe non è utilizzabile</source>
        <translation>ffprobe cannot be used</translation>
    </message>
    <message>
        <source>Codec, risoluzione, HDR e lingue vengono letti solo dal nome del file. Per leggerli dal video installa FFmpeg con il gestore di pacchetti del sistema.</source>
        <translation>Codecs, resolution, HDR and languages are read from the file name only. To read them from the video, install FFmpeg with your system&apos;s package manager.</translation>
    </message>
</context>
<context>
    <name>ProbeError</name>
    <message>
        <source>ffprobe non è riuscito a leggere il file (codice %1).</source>
        <translation>ffprobe could not read the file (code %1).</translation>
    </message>
    <message>
        <source>La risposta di ffprobe non è leggibile.</source>
        <translation>The response from ffprobe is unreadable.</translation>
    </message>
    <message numerus="yes">
        <source>ffprobe non ha risposto entro %n secondi.</source>
        <translation>
            <numerusform>ffprobe did not answer within %n second.</numerusform>
            <numerusform>ffprobe did not answer within %n seconds.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecoveryPrompt</name>
    <message>
        <source>Tramello</source>
        <translation>Tramello</translation>
    </message>
    <message>
        <source>Una rinomina è stata interrotta</source>
        <translation>A rename was interrupted</translation>
    </message>
    <message numerus="yes">
        <source>La rinomina di %n file iniziata il %1 in «%2» non è arrivata alla fine: Tramello è stato chiuso o il computer si è spento. Puoi completarla, così ogni file prende il nuovo nome, o riportare ogni file al nome che aveva prima.</source>
        <translation>
            <numerusform>The rename of %n file begun on %1 in “%2” did not reach its end: Tramello was closed or the computer stopped. You can finish it, so that the file gets its new name, or give the file the name it had before.</numerusform>
            <numerusform>The rename of %n files begun on %1 in “%2” did not reach its end: Tramello was closed or the computer stopped. You can finish it, so that every file gets its new name, or give every file the name it had before.</numerusform>
        </translation>
    </message>
    <message>
        <source>Completa</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Riporta ai nomi di prima</source>
        <translation>Roll Back to Previous Names</translation>
    </message>
    <message>
        <source>Più tardi</source>
        <translation>Later</translation>
    </message>
</context>
<context>
    <name>RenameBatch</name>
    <message>
        <source>Ha ripreso il nome di prima perché «%1» non è stato rinominato.</source>
        <translation>It took its previous name again because “%1” was not renamed.</translation>
    </message>
    <message>
        <source>Non è stato rinominato perché «%1» non è stato rinominato.</source>
        <translation>It was not renamed because “%1” was not renamed.</translation>
    </message>
</context>
<context>
    <name>RenameError</name>
    <message>
        <source>Esiste già un file che si chiama «%1».</source>
        <translation>A file named “%1” already exists.</translation>
    </message>
</context>
<context>
    <name>RenameGroup</name>
    <message>
        <source>Il file associato «%1» non si è potuto rinominare, perciò il video e i suoi file associati hanno tenuto il nome di prima. %2</source>
        <translation>The companion file “%1” could not be renamed, so the video and its companion files kept their previous names. %2</translation>
    </message>
    <message>
        <source>Il file associato «%1» non si è potuto rinominare. %2 Non è stato possibile riportare al nome di prima: %3.</source>
        <translation>The companion file “%1” could not be renamed. %2 These could not be given back their previous names: %3.</translation>
    </message>
    <message>
        <source>Il video «%1» non si è potuto rinominare, perciò i suoi file associati hanno tenuto il nome di prima.</source>
        <translation type="vanished">The video “%1” could not be renamed, so its companion files kept their previous names.</translation>
    </message>
</context>
<context>
    <name>RenameHistory</name>
    <message>
        <source>Nella cronologia non c&apos;è una rinomina con l&apos;identificativo %1.</source>
        <translation>The history holds no rename with the identifier %1.</translation>
    </message>
    <message>
        <source>La rinomina %1 è ancora in corso.</source>
        <translation>The rename %1 is still running.</translation>
    </message>
    <message>
        <source>La rinomina %1 è stata interrotta: prima va completata o riportata ai nomi di prima.</source>
        <translation>The rename %1 was interrupted: it must first be finished or rolled back to the previous names.</translation>
    </message>
    <message>
        <source>La rinomina %1 non si può più leggere dalla cronologia.</source>
        <translation>The rename %1 can no longer be read from the history.</translation>
    </message>
    <message>
        <source>Della rinomina %1 non c&apos;è più niente da annullare.</source>
        <translation>Nothing of the rename %1 is left to undo.</translation>
    </message>
</context>
<context>
    <name>RenameJournal</name>
    <message>
        <source>Tramello non può scrivere il registro delle rinomine (%1), quindi non ha rinominato nessun file.</source>
        <translation>Tramello cannot write its rename journal (%1), so it renamed no file.</translation>
    </message>
</context>
<context>
    <name>RenamePlanner</name>
    <message>
        <source>Un altro file dell&apos;elenco prenderebbe lo stesso nome</source>
        <translation>Another file in the list would get the same name</translation>
    </message>
    <message>
        <source>Nella cartella c&apos;è già un file con questo nome</source>
        <translation>The folder already has a file with this name</translation>
    </message>
    <message>
        <source>Il nuovo nome sarebbe più lungo di 255 byte</source>
        <translation>The new name would be longer than 255 bytes</translation>
    </message>
    <message>
        <source>Il file associato «%1» prenderebbe lo stesso nome di un altro file dell&apos;elenco</source>
        <translation>The companion file “%1” would get the same name as another file in the list</translation>
    </message>
    <message>
        <source>Nella cartella c&apos;è già un file con il nuovo nome del file associato «%1»</source>
        <translation>The folder already has a file with the new name of the companion file “%1”</translation>
    </message>
    <message>
        <source>Il nuovo nome del file associato «%1» sarebbe più lungo di 255 byte</source>
        <translation>The new name of the companion file “%1” would be longer than 255 bytes</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Impostazioni</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Lingua</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Lingua del sistema</source>
        <translation>System Language</translation>
    </message>
    <message>
        <source>La nuova lingua vale dal prossimo avvio dell&apos;app. Riavviando ora, l&apos;elenco dei file si svuota.</source>
        <translation>The new language takes effect the next time the app starts. Restarting now clears the file list.</translation>
    </message>
    <message>
        <source>Riavvia ora</source>
        <translation>Restart Now</translation>
    </message>
    <message>
        <source>Rinomina anche i file associati (sottotitoli, .nfo, immagini)</source>
        <translation>Also rename companion files (subtitles, .nfo, images)</translation>
    </message>
</context>
<context>
    <name>StatusLines</name>
    <message>
        <source>la rinomina %1 del %2 è stata interrotta: «tramello-cli recover --finish» la completa, «tramello-cli recover --rollback» riporta i suoi file ai nomi di prima</source>
        <translation>the rename %1 of %2 was interrupted: “tramello-cli recover --finish” finishes it, “tramello-cli recover --rollback” gives its files their previous names back</translation>
    </message>
</context>
<context>
    <name>StatusView</name>
    <message>
        <source>In conflitto</source>
        <translation>Conflict</translation>
    </message>
    <message>
        <source>Da rinominare</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Rinominato</source>
        <translation>Renamed</translation>
    </message>
    <message>
        <source>Già a posto</source>
        <translation>Up to date</translation>
    </message>
    <message>
        <source>Lettura del file in corso</source>
        <translation>Reading the file</translation>
    </message>
    <message>
        <source>Non trovato</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>In calcolo…</source>
        <translation>Calculating…</translation>
    </message>
</context>
<context>
    <name>TemplateBar</name>
    <message>
        <source>spazio</source>
        <translation>space</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Template</translation>
    </message>
    <message>
        <source>Gestisci</source>
        <translation>Manage</translation>
    </message>
    <message>
        <source>Nuovo template</source>
        <translation>New Template</translation>
    </message>
    <message>
        <source>Duplica</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Rinomina…</source>
        <translation>Rename…</translation>
    </message>
    <message>
        <source>Aggiungi di nuovo i modelli iniziali</source>
        <translation>Add Default Templates Again</translation>
    </message>
    <message>
        <source>Elimina</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Modifica del template</source>
        <translation>Editing mode</translation>
    </message>
    <message>
        <source>A blocchi le sezioni si tolgono, si spostano e si modificano intere. Il testo è lo stesso template, scritto per esteso.</source>
        <translation>With blocks, sections are removed, moved and edited as a whole. Text is the same template, written out in full.</translation>
    </message>
    <message>
        <source>Blocchi</source>
        <translation>Blocks</translation>
    </message>
    <message>
        <source>Testo</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>&lt;facoltativo&gt;</source>
        <translation>&lt;optional&gt;</translation>
    </message>
    <message>
        <source>Blocco facoltativo: quello che sta fra &lt; e &gt; sparisce se un suo segnaposto è vuoto. Seleziona un pezzo del template e premi qui.</source>
        <translation>Optional block: whatever is between &lt; and &gt; disappears if one of its placeholders is empty. Select part of the template and click here.</translation>
    </message>
    <message>
        <source>Separatore</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>Prende il posto degli spazi dentro i valori: «Faro Fantasma» diventa Faro_Fantasma</source>
        <translation>Replaces the spaces inside values: “Faro Fantasma” becomes Faro_Fantasma</translation>
    </message>
    <message>
        <source>Titolo senza punteggiatura</source>
        <translation>Title without punctuation</translation>
    </message>
    <message>
        <source>«Faro-Fantasma» diventa Faro Fantasma, «Nobody&apos;s Home» diventa Nobodys Home</source>
        <translation>“Faro-Fantasma” becomes Faro Fantasma, “Nobody&apos;s Home” becomes Nobodys Home</translation>
    </message>
    <message>
        <source>Estensione minuscola</source>
        <translation>Lowercase extension</translation>
    </message>
    <message>
        <source>Rinomina il template</source>
        <translation>Rename Template</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Rinomina</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TemplateError</name>
    <message>
        <source>Il template è vuoto.</source>
        <translation>The template is empty.</translation>
    </message>
    <message>
        <source>Manca la graffa di chiusura } di un segnaposto.</source>
        <translation>A placeholder is missing its closing brace }.</translation>
    </message>
    <message>
        <source>C&apos;è una graffa } senza la sua {.</source>
        <translation>There is a brace } without its {.</translation>
    </message>
    <message>
        <source>Manca la chiusura &gt; di un blocco facoltativo.</source>
        <translation>An optional block is missing its closing &gt;.</translation>
    </message>
    <message>
        <source>C&apos;è un &gt; senza il suo &lt;.</source>
        <translation>There is a &gt; without its &lt;.</translation>
    </message>
    <message>
        <source>Segnaposto sconosciuto: {%1}.</source>
        <translation>Unknown placeholder: {%1}.</translation>
    </message>
    <message>
        <source>Trasformazione sconosciuta: «%1». Quelle disponibili sono %2.</source>
        <translation>Unknown transformation: “%1”. The available ones are %2.</translation>
    </message>
    <message>
        <source>Il template ha troppi blocchi facoltativi uno dentro l&apos;altro (al massimo %1).</source>
        <translation>The template has too many nested optional blocks (%1 at most).</translation>
    </message>
</context>
</TS>
