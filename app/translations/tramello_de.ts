<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="it">
<context>
    <name>AppDelegate</name>
    <message>
        <source>Non è stato possibile aprire un gestore di file per mostrare «%1».</source>
        <translation>Es konnte kein Dateimanager geöffnet werden, um „%1“ anzuzeigen.</translation>
    </message>
</context>
<context>
    <name>AppModel</name>
    <message>
        <source>ffprobe non è ancora installato. Dal Terminale: %1</source>
        <translation>ffprobe ist noch nicht installiert. Im Terminal: %1</translation>
    </message>
    <message>
        <source>Scegli i video da rinominare, o le cartelle che li contengono</source>
        <translation>Wählen Sie die umzubenennenden Videos oder die Ordner, die sie enthalten</translation>
    </message>
    <message>
        <source>Aggiungi</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>«%1» non è stato rinominato. %2</source>
        <translation>„%1“ wurde nicht umbenannt. %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file non sono stati rinominati. Il motivo di ciascuno è nei Dettagli.</source>
        <translation>
            <numerusform>%n Datei wurde nicht umbenannt. Der Grund steht in den Details.</numerusform>
            <numerusform>%n Dateien wurden nicht umbenannt. Der Grund für jede steht in den Details.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Non è stato possibile ripristinare %n file: forse sono stati spostati o rinominati nel frattempo.</source>
        <translation>
            <numerusform>%n Datei konnte nicht wiederhergestellt werden: Vielleicht wurde sie inzwischen verschoben oder umbenannt.</numerusform>
            <numerusform>%n Dateien konnten nicht wiederhergestellt werden: Vielleicht wurden sie inzwischen verschoben oder umbenannt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nuovo template</source>
        <translation>Neue Vorlage</translation>
    </message>
    <message>
        <source>Copia di %1</source>
        <translation>Kopie von %1</translation>
    </message>
    <message>
        <source>File bloccato</source>
        <translation>Datei gesperrt</translation>
    </message>
    <message>
        <source>Non rinominato</source>
        <translation>Nicht umbenannt</translation>
    </message>
    <message>
        <source>Il file è bloccato: ha l&apos;attributo immutabile. Toglilo con «sudo chattr -i» e riprova.</source>
        <translation>Die Datei ist gesperrt: Sie ist als unveränderlich markiert. Entfernen Sie die Markierung mit „sudo chattr -i“ und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Il file è bloccato. Togli la spunta da «Bloccato» in Ottieni informazioni del Finder e riprova.</source>
        <translation>Die Datei ist geschützt. Deaktivieren Sie im Finder unter „Informationen“ die Option „Geschützt“ und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Il file non è più qui: è stato spostato, rinominato o cancellato fuori da Tramello.</source>
        <translation>Die Datei ist nicht mehr hier: Sie wurde außerhalb von Tramello verschoben, umbenannt oder gelöscht.</translation>
    </message>
    <message>
        <source>ffprobe non è ancora installato. Installa FFmpeg con il gestore di pacchetti del sistema.</source>
        <translation>ffprobe ist noch nicht installiert. Installieren Sie FFmpeg mit der Paketverwaltung Ihres Systems.</translation>
    </message>
    <message>
        <source>Il recupero è stato interrotto: la rinomina resta da completare o da riportare ai nomi di prima.</source>
        <translation>Die Wiederherstellung wurde abgebrochen: Das Umbenennen muss noch abgeschlossen oder auf die vorherigen Namen zurückgesetzt werden.</translation>
    </message>
    <message numerus="yes">
        <source>e altri %n.</source>
        <translation>
            <numerusform>und %n weitere.</numerusform>
            <numerusform>und %n weitere.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file della rinomina interrotta non sono stati sistemati:</source>
        <translation>
            <numerusform>%n Datei des abgebrochenen Umbenennens wurde nicht bereinigt:</numerusform>
            <numerusform>%n Dateien des abgebrochenen Umbenennens wurden nicht bereinigt:</numerusform>
        </translation>
    </message>
    <message>
        <source>La rinomina interrotta è stata completata: ogni file ha il nuovo nome.</source>
        <translation>Das abgebrochene Umbenennen wurde abgeschlossen: Jede Datei hat ihren neuen Namen.</translation>
    </message>
    <message>
        <source>La rinomina interrotta è stata annullata: ogni file ha di nuovo il nome di prima.</source>
        <translation>Das abgebrochene Umbenennen wurde rückgängig gemacht: Jede Datei hat wieder ihren vorherigen Namen.</translation>
    </message>
</context>
<context>
    <name>BatchProgress</name>
    <message>
        <source>Annulla</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Tramello</source>
        <translation>Tramello</translation>
    </message>
    <message>
        <source>Interruzione dopo il file in corso…</source>
        <translation>Abbruch nach der aktuellen Datei …</translation>
    </message>
    <message>
        <source>Rinomina dei file: %1 di %2</source>
        <translation>Dateien werden umbenannt: %1 von %2</translation>
    </message>
    <message>
        <source>Ritorno ai nomi di prima: %1 di %2</source>
        <translation>Vorherige Namen werden wiederhergestellt: %1 von %2</translation>
    </message>
    <message>
        <source>Recupero della rinomina interrotta: %1 di %2</source>
        <translation>Abgebrochenes Umbenennen wird wiederhergestellt: %1 von %2</translation>
    </message>
</context>
<context>
    <name>BatchRecovery</name>
    <message>
        <source>Non c&apos;è né «%1» né «%2»: il file è stato spostato o cancellato nel frattempo, quindi è stato lasciato com&apos;è.</source>
        <translation>Weder „%1“ noch „%2“ gibt es: Die Datei wurde inzwischen verschoben oder gelöscht und deshalb so gelassen, wie sie ist.</translation>
    </message>
    <message>
        <source>Ci sono sia «%1» sia «%2»: non si può sapere quale sia il file della rinomina, quindi sono stati lasciati com&apos;è.</source>
        <translation>Es gibt sowohl „%1“ als auch „%2“: Welche die umbenannte Datei ist, lässt sich nicht sagen, deshalb wurden beide so gelassen.</translation>
    </message>
    <message>
        <source>Il file ha ancora due nomi.</source>
        <translation>Die Datei hat noch zwei Namen.</translation>
    </message>
    <message>
        <source>Nella cronologia non c&apos;è una rinomina interrotta con l&apos;identificativo %1.</source>
        <translation>Der Verlauf enthält kein abgebrochenes Umbenennen mit der Kennung %1.</translation>
    </message>
    <message>
        <source>La rinomina %1 non è stata interrotta: non c&apos;è niente da recuperare.</source>
        <translation>Das Umbenennen %1 wurde nicht abgebrochen: Es gibt nichts wiederherzustellen.</translation>
    </message>
    <message>
        <source>La rinomina %1 è ancora in corso.</source>
        <translation>Das Umbenennen %1 läuft noch.</translation>
    </message>
</context>
<context>
    <name>BlockChip</name>
    <message>
        <source>Togli questa sezione</source>
        <translation>Diesen Abschnitt entfernen</translation>
    </message>
    <message>
        <source>blocco libero</source>
        <translation>freier Block</translation>
    </message>
    <message>
        <source>Togli %1</source>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <source>Testo «%1»</source>
        <translation>Text „%1“</translation>
    </message>
    <message>
        <source>Testo fisso: fai clic per cambiarlo</source>
        <translation>Fester Text: zum Ändern klicken</translation>
    </message>
    <message>
        <source>Sezione %1</source>
        <translation>Abschnitt %1</translation>
    </message>
    <message>
        <source>Fai clic per le opzioni, trascina per spostare</source>
        <translation>Klicken für Optionen, ziehen zum Verschieben</translation>
    </message>
</context>
<context>
    <name>BlockEditor</name>
    <message>
        <source>I blocchi tornano disponibili quando l&apos;errore del template è corretto.</source>
        <translation>Die Blöcke sind wieder verfügbar, sobald der Fehler in der Vorlage behoben ist.</translation>
    </message>
    <message>
        <source>Mostra il testo</source>
        <translation>Text anzeigen</translation>
    </message>
    <message>
        <source>Blocchi del template</source>
        <translation>Vorlagenblöcke</translation>
    </message>
    <message>
        <source>Aggiungi un valore con i pulsanti qui sotto.</source>
        <translation>Fügen Sie mit den Schaltflächen unten einen Wert hinzu.</translation>
    </message>
    <message>
        <source>Aggiungi</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Aggiungi %1</source>
        <translation>%1 hinzufügen</translation>
    </message>
    <message>
        <source>Aggiunge in fondo.</source>
        <translation>Wird am Ende hinzugefügt.</translation>
    </message>
    <message>
        <source>testo</source>
        <translation>text</translation>
    </message>
    <message>
        <source>Aggiungi un testo fisso</source>
        <translation>Festen Text hinzufügen</translation>
    </message>
    <message>
        <source>Testo fisso, scritto così com&apos;è</source>
        <translation>Fester Text, unverändert übernommen</translation>
    </message>
    <message>
        <source>blocco libero</source>
        <translation>freier Block</translation>
    </message>
    <message>
        <source>Aggiungi un blocco libero</source>
        <translation>Freien Block hinzufügen</translation>
    </message>
    <message>
        <source>Più valori che stanno insieme, come S{stagione}E{episodio}: sparisce se ne manca uno</source>
        <translation>Mehrere zusammengehörige Werte, wie S{staffel}E{folge}: entfällt, wenn einer fehlt</translation>
    </message>
    <message>
        <source>Opzioni del blocco</source>
        <translation>Blockoptionen</translation>
    </message>
</context>
<context>
    <name>BlockOptions</name>
    <message>
        <source>Togli</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Testo</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Valore</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Prima</source>
        <translation>Davor</translation>
    </message>
    <message>
        <source>Dopo</source>
        <translation>Danach</translation>
    </message>
    <message>
        <source>Scrittura</source>
        <translation>Schreibung</translation>
    </message>
    <message>
        <source>Com&apos;è</source>
        <translation>Unverändert</translation>
    </message>
    <message>
        <source>MAIUSCOLO</source>
        <translation>GROSSBUCHSTABEN</translation>
    </message>
    <message>
        <source>minuscolo</source>
        <translation>kleinbuchstaben</translation>
    </message>
    <message>
        <source>Iniziali Maiuscole</source>
        <translation>Wortanfänge Groß</translation>
    </message>
    <message>
        <source>Contenuto</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Sposta verso l&apos;inizio</source>
        <translation>Nach vorne verschieben</translation>
    </message>
    <message>
        <source>Sposta verso la fine</source>
        <translation>Nach hinten verschieben</translation>
    </message>
    <message>
        <source>Si scrive così com&apos;è fra una sezione e l&apos;altra.</source>
        <translation>Wird unverändert zwischen die Abschnitte geschrieben.</translation>
    </message>
    <message>
        <source>Il testo prima e dopo sparisce insieme al valore, quando manca.</source>
        <translation>Der Text davor und danach entfällt mit dem Wert, wenn dieser fehlt.</translation>
    </message>
    <message>
        <source>Si scrive come un template, per esempio S{stagione}E{episodio}. Sparisce per intero se manca uno dei suoi valori.</source>
        <translation>Wird wie eine Vorlage geschrieben, z.&#xa0;B. S{staffel}E{folge}. Entfällt ganz, wenn einer seiner Werte fehlt.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>mostra questo aiuto ed esce</source>
        <translation>zeigt diese Hilfe und beendet</translation>
    </message>
    <message>
        <source>mostra la versione ed esce</source>
        <translation>zeigt die Version und beendet</translation>
    </message>
    <message>
        <source>«%1» non è UTF-8 valido</source>
        <translation>„%1“ ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>opzione sconosciuta «%1»</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>%1 compare più di una volta</source>
        <translation>%1 ist mehrfach angegeben</translation>
    </message>
    <message>
        <source>%1 non vuole un valore</source>
        <translation>%1 nimmt keinen Wert</translation>
    </message>
    <message>
        <source>%1 vuole un valore</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>%1 vuole un valore; un valore che comincia con «-» si scrive %1=%2</source>
        <translation>%1 braucht einen Wert; ein Wert, der mit „-“ beginnt, wird %1=%2 geschrieben</translation>
    </message>
    <message>
        <source>%1; uso: %2</source>
        <translation>%1; Aufruf: %2</translation>
    </message>
    <message>
        <source>COMANDO [OPZIONE...] [OPERANDO...]</source>
        <translation>BEFEHL [OPTION...] [OPERAND...]</translation>
    </message>
    <message>
        <source>[OPZIONE...]</source>
        <translation>[OPTION...]</translation>
    </message>
    <message>
        <source>Uso: %1</source>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <source>Opzioni:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Operandi:</source>
        <translation>Operanden:</translation>
    </message>
    <message>
        <source>Legge i nomi dei file video e li rinomina con un modello, senza finestra.</source>
        <translation>Liest die Namen von Videodateien und benennt sie nach einem Muster um, ohne Fenster.</translation>
    </message>
    <message>
        <source>Comandi:</source>
        <translation>Befehle:</translation>
    </message>
    <message>
        <source>«%1 COMANDO --help» mostra le opzioni di un comando; «man %1» descrive tutto.</source>
        <translation>„%1 BEFEHL --help“ zeigt die Optionen eines Befehls; „man %1“ beschreibt alles.</translation>
    </message>
    <message>
        <source>manca %1</source>
        <translation>%1 fehlt</translation>
    </message>
    <message>
        <source>valore «%1» non valido per %2; i valori possibili sono %3</source>
        <translation>ungültiger Wert „%1“ für %2; mögliche Werte sind %3</translation>
    </message>
    <message>
        <source>operando di troppo «%1»</source>
        <translation>überzähliger Operand „%1“</translation>
    </message>
    <message>
        <source>comando sconosciuto «%1»</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>non è stato possibile leggere lo standard input: %1</source>
        <translation>die Standardeingabe konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>ffprobe non è installato: i valori vengono solo dai nomi dei file</source>
        <translation>ffprobe ist nicht installiert: die Werte stammen nur aus den Dateinamen</translation>
    </message>
    <message>
        <source>i valori letti dal nome di ogni file, come righe JSON</source>
        <translation>die aus dem Namen jeder Datei gelesenen Werte, als JSON-Zeilen</translation>
    </message>
    <message>
        <source>legge anche dentro ogni file con ffprobe (quattro alla volta)</source>
        <translation>liest auch in jeder Datei mit ffprobe (vier gleichzeitig)</translation>
    </message>
    <message>
        <source>NOME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>un nome o percorso di file; senza, ogni riga dello standard input</source>
        <translation>ein Dateiname oder -pfad; ohne, jede Zeile der Standardeingabe</translation>
    </message>
    <message>
        <source>Scrive un oggetto JSON per riga, con le chiavi name, title, year, season, episode,
episodeTitle, resolution, source, hdr, videoCodec, bitDepth, audioCodec, audioChannels,
languages, subtitles, edition, group, originalName; con --probe anche origins e probe.</source>
        <translation>Schreibt ein JSON-Objekt pro Zeile, mit den Schlüsseln name, title, year, season, episode,
episodeTitle, resolution, source, hdr, videoCodec, bitDepth, audioCodec, audioChannels,
languages, subtitles, edition, group, originalName; mit --probe auch origins und probe.</translation>
    </message>
    <message>
        <source>«%1» non esiste</source>
        <translation>„%1“ existiert nicht</translation>
    </message>
    <message numerus="yes">
        <source>nomi saltati perché non sono UTF-8 valido: %n</source>
        <translation>
            <numerusform>%n Name übersprungen, weil er kein gültiges UTF-8 ist</numerusform>
            <numerusform>%n Namen übersprungen, weil sie kein gültiges UTF-8 sind</numerusform>
        </translation>
    </message>
    <message>
        <source>pianifica i nuovi nomi dei file video nei percorsi, poi rinomina quelli pronti</source>
        <translation>plant die neuen Namen der Videodateien unter den Pfaden und benennt dann die bereiten um</translation>
    </message>
    <message>
        <source>scrive il piano e non rinomina nulla</source>
        <translation>schreibt den Plan und benennt nichts um</translation>
    </message>
    <message>
        <source>PERCORSO</source>
        <translation>PFAD</translation>
    </message>
    <message>
        <source>un file (di qualsiasi estensione) o una cartella (i suoi video)</source>
        <translation>eine Datei (mit beliebiger Endung) oder ein Ordner (seine Videos)</translation>
    </message>
    <message>
        <source>MODELLO</source>
        <translation>MUSTER</translation>
    </message>
    <message>
        <source>il modello dei nuovi nomi, come {titolo}&lt; ({anno})&gt;</source>
        <translation>das Muster der neuen Namen, etwa {titel}&lt; ({jahr})&gt;</translation>
    </message>
    <message>
        <source>TESTO</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>il testo tra le parole di un valore (di solito uno spazio)</source>
        <translation>der Text zwischen den Wörtern eines Werts (sonst ein Leerzeichen)</translation>
    </message>
    <message>
        <source>toglie la punteggiatura dai titoli</source>
        <translation>entfernt die Satzzeichen aus Titeln</translation>
    </message>
    <message>
        <source>lascia l&apos;estensione come è scritta (di solito in minuscolo)</source>
        <translation>lässt die Endung, wie sie geschrieben ist (sonst in Kleinbuchstaben)</translation>
    </message>
    <message>
        <source>non è stato possibile scrivere sullo standard output: %1</source>
        <translation>die Standardausgabe konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>controlla ogni modello e lo riscrive in forma normale, come righe JSON</source>
        <translation>prüft jedes Muster und schreibt es in Normalform zurück, als JSON-Zeilen</translation>
    </message>
    <message>
        <source>LINGUA</source>
        <translation>SPRACHE</translation>
    </message>
    <message>
        <source>la lingua dei segnaposto scritti (di solito quella del sistema)</source>
        <translation>die Sprache der geschriebenen Platzhalter (sonst die des Systems)</translation>
    </message>
    <message>
        <source>un modello di nomi; senza, ogni riga dello standard input</source>
        <translation>ein Namensmuster; ohne, jede Zeile der Standardeingabe</translation>
    </message>
    <message>
        <source>Scrive una riga JSON per modello, con le chiavi pattern, ok e normal, o pattern, ok, error,
name e message; esce con 1 quando un modello non è valido.</source>
        <translation>Schreibt eine JSON-Zeile pro Muster, mit den Schlüsseln pattern, ok und normal, oder pattern, ok,
error, name und message; endet mit 1, wenn ein Muster ungültig ist.</translation>
    </message>
    <message>
        <source>ogni nome di file, una tabulazione e il suo nuovo nome</source>
        <translation>jeder Dateiname, ein Tabulator und sein neuer Name</translation>
    </message>
    <message>
        <source>Nei campi, tabulazione, a capo, ritorno a capo e barra rovesciata si scrivono \t, \n, \r, \\.</source>
        <translation type="vanished">In den Feldern werden Tabulator, Zeilenvorschub, Wagenrücklauf und Backslash als \t, \n, \r, \\ geschrieben.</translation>
    </message>
    <message>
        <source>le rinomine del registro, dalla più recente</source>
        <translation>die Umbenennungen des Protokolls, die neueste zuerst</translation>
    </message>
    <message>
        <source>Scrive per ogni rinomina l&apos;identificativo, l&apos;ora d&apos;inizio (ISO 8601, UTC), lo stato
(complete, interrupted, undone o partial), il numero di file e la cartella, separati da
tabulazioni.</source>
        <translation>Schreibt für jede Umbenennung die Kennung, die Startzeit (ISO 8601, UTC), den Zustand
(complete, interrupted, undone oder partial), die Zahl der Dateien und den Ordner, durch
Tabulatoren getrennt.</translation>
    </message>
    <message>
        <source>ci vuole --finish oppure --rollback</source>
        <translation>--finish oder --rollback ist nötig</translation>
    </message>
    <message>
        <source>«%1» non è l&apos;identificativo di una rinomina</source>
        <translation>„%1“ ist nicht die Kennung einer Umbenennung</translation>
    </message>
    <message>
        <source>completa o annulla le rinomine interrotte</source>
        <translation>schließt abgebrochene Umbenennungen ab oder macht sie rückgängig</translation>
    </message>
    <message>
        <source>completa ogni rinomina interrotta: ogni file prende il nuovo nome</source>
        <translation>schließt jede abgebrochene Umbenennung ab: Jede Datei bekommt ihren neuen Namen</translation>
    </message>
    <message>
        <source>annulla ogni rinomina interrotta: ogni file riprende il nome di prima</source>
        <translation>macht jede abgebrochene Umbenennung rückgängig: Jede Datei bekommt wieder ihren vorherigen Namen</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>l&apos;identificativo di una rinomina interrotta; senza, tutte, dalla più vecchia</source>
        <translation>die Kennung einer abgebrochenen Umbenennung; ohne sie alle, die älteste zuerst</translation>
    </message>
    <message>
        <source>Vuole --finish oppure --rollback. Scrive renamed o failed per ogni spostamento che fa, come
rename, e conflict con il motivo per un file che lascia com&apos;è perché esistono sia il nome
di prima sia il nuovo, o nessuno dei due. Esce con 0 se ogni rinomina interrotta è stata
sistemata per intero, 1 altrimenti.</source>
        <translation>Braucht --finish oder --rollback. Schreibt renamed oder failed für jede Verschiebung, wie
rename, und conflict mit dem Grund für eine Datei, die so bleibt, weil ihr vorheriger und
ihr neuer Name beide existieren oder keiner. Endet mit 0, wenn jede abgebrochene Umbenennung
ganz bereinigt wurde, sonst mit 1.</translation>
    </message>
    <message>
        <source>Scrive per ogni file ready, unchanged o conflict, il percorso, il nuovo nome (e per un
conflitto il motivo), separati da tabulazioni; poi renamed o failed (con l&apos;errore) a ogni
spostamento. Tabulazione, a capo, ritorno a capo e barra rovesciata si scrivono \t, \n,
\r, \\. Esce con 0 se nulla è fallito, 1 altrimenti, 2 per una riga di comando sbagliata.
Ogni rinomina è scritta nel registro prima di spostare il primo file (vedi history, undo,
recover).</source>
        <translation type="vanished">Schreibt für jede Datei ready, unchanged oder conflict, den Pfad, den neuen Namen (und bei
einem Konflikt den Grund), durch Tabulatoren getrennt; dann renamed oder failed (mit dem
Fehler) bei jeder Verschiebung. Tabulator, Zeilenvorschub, Wagenrücklauf und Backslash werden
\t, \n, \r, \\ geschrieben. Endet mit 0, wenn nichts fehlschlug, sonst mit 1, mit 2 bei einer
falschen Befehlszeile. Jede Umbenennung wird ins Protokoll geschrieben, bevor die erste Datei
verschoben wird (siehe history, undo, recover).</translation>
    </message>
    <message>
        <source>nella cronologia non c&apos;è nessuna rinomina da annullare</source>
        <translation>der Verlauf enthält keine Umbenennung zum Widerrufen</translation>
    </message>
    <message>
        <source>riporta ai nomi di prima i file di una rinomina</source>
        <translation>gibt den Dateien einer Umbenennung ihre vorherigen Namen zurück</translation>
    </message>
    <message>
        <source>l&apos;identificativo della rinomina (history lo scrive); senza, l&apos;ultima rinomina completa</source>
        <translation>die Kennung der Umbenennung (history schreibt sie); ohne sie die neueste vollständige Umbenennung</translation>
    </message>
    <message>
        <source>Scrive ready, il percorso e il nome di prima per ogni file ancora rinominato da quella
rinomina, poi renamed o failed (con l&apos;errore) a ogni spostamento, come rename. Un file
spostato nel frattempo non torna indietro e gli altri sì. Esce con 0 se ogni file è tornato
al nome di prima, 1 altrimenti o se non c&apos;è niente da annullare.</source>
        <translation>Schreibt ready, den Pfad und den vorherigen Namen für jede Datei, die diese Umbenennung noch
umbenannt hält, dann renamed oder failed (mit dem Fehler) bei jeder Verschiebung, wie rename.
Eine inzwischen verschobene Datei kehrt nicht zurück, die anderen schon. Endet mit 0, wenn
jede Datei wieder ihren vorherigen Namen hat, sonst oder wenn nichts zu widerrufen ist mit 1.</translation>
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
        <translation>Schreibt für jede Datei ready, unchanged oder conflict, den Pfad, den neuen Namen (und bei
einem Konflikt den Grund), durch Tabulatoren getrennt, und nach jedem Video seine zugehörigen
Dateien ebenso; dann renamed oder failed (mit dem Fehler) bei jeder Verschiebung: Ein Video und
seine zugehörigen Dateien werden zusammen umbenannt oder gar nicht. Tabulator, Zeilenvorschub,
Wagenrücklauf und Backslash werden als \t, \n, \r, \\ geschrieben. Endet mit 0, wenn nichts
fehlgeschlagen ist, sonst mit 1, mit 2 bei einer falschen Befehlszeile.
Jedes Umbenennen wird ins Protokoll geschrieben, bevor die erste Datei verschoben wird (siehe
history, undo, recover).</translation>
    </message>
    <message>
        <source>lascia fuori i file associati a ogni video (sottotitoli, .nfo, immagini)</source>
        <translation>lässt die zugehörigen Dateien jedes Videos weg (Untertitel, .nfo, Bilder)</translation>
    </message>
    <message>
        <source>Dopo un file che è sul disco, i suoi file associati (sottotitoli, .nfo, immagini) allo stesso
modo, uno per riga. Nei campi, tabulazione, a capo, ritorno a capo e barra rovesciata si
scrivono \t, \n, \r, \\.</source>
        <translation>Nach einer Datei, die auf der Festplatte liegt, ihre zugehörigen Dateien (Untertitel, .nfo,
Bilder) ebenso, eine pro Zeile. In den Feldern werden Tabulator, Zeilenvorschub, Wagenrücklauf und
Backslash als \t, \n, \r, \\ geschrieben.</translation>
    </message>
    <message>
        <source>valore «%1» non valido per %2: serve un numero intero positivo</source>
        <translation>ungültiger Wert „%1“ für %2: eine positive ganze Zahl ist nötig</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>usa N thread (predefinito: uno per core); con --probe, al più N ffprobe alla volta, fino a quattro</source>
        <translation>verwendet N Threads (Standard: einer pro Kern); mit --probe höchstens N ffprobe gleichzeitig, bis zu vier</translation>
    </message>
    <message>
        <source>con --probe, non legge né scrive la cache dei risultati di ffprobe</source>
        <translation>mit --probe: liest und schreibt den Cache der Ergebnisse von ffprobe nicht</translation>
    </message>
    <message>
        <source>--finish e --rollback si escludono: ci vuole uno dei due</source>
        <translation>--finish und --rollback schließen sich aus: eines von beiden ist nötig</translation>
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
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Aggiungi</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Aggiungi file o cartelle</source>
        <translation>Dateien oder Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Togli</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Togli dall&apos;elenco i file selezionati, senza cancellarli</source>
        <translation>Ausgewählte Dateien aus der Liste entfernen, ohne sie zu löschen</translation>
    </message>
    <message>
        <source>Svuota</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Svuota l&apos;elenco, senza cancellare i file</source>
        <translation>Liste leeren, ohne die Dateien zu löschen</translation>
    </message>
    <message>
        <source>Annulla rinomina</source>
        <translation>Umbenennen widerrufen</translation>
    </message>
    <message>
        <source>Riporta i file dell&apos;ultima rinomina al nome di prima</source>
        <translation>Den zuletzt umbenannten Dateien ihre vorherigen Namen zurückgeben</translation>
    </message>
    <message>
        <source>Rinomina selezionati</source>
        <translation>Auswahl umbenennen</translation>
    </message>
    <message>
        <source>Rinomina tutti</source>
        <translation>Alle umbenennen</translation>
    </message>
    <message>
        <source>Dettagli</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Mostra o nascondi i dettagli del file selezionato</source>
        <translation>Details der ausgewählten Datei ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Barra degli strumenti</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <source>Nessun video</source>
        <translation>Keine Videos</translation>
    </message>
    <message>
        <source>Trascina qui i video o le cartelle che li contengono.</source>
        <translation>Ziehen Sie Videos oder Ordner mit Videos hierher.</translation>
    </message>
    <message>
        <source>Aggiungi…</source>
        <translation>Hinzufügen…</translation>
    </message>
    <message numerus="yes">
        <source>%n file</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n da rinominare</source>
        <translation>
            <numerusform>%n bereit</numerusform>
            <numerusform>%n bereit</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n in conflitto</source>
        <translation>
            <numerusform>%n Konflikt</numerusform>
            <numerusform>%n Konflikte</numerusform>
        </translation>
    </message>
    <message>
        <source>Rinomina</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Mostra nella cartella</source>
        <translation>Im Ordner anzeigen</translation>
    </message>
    <message>
        <source>Togli dall&apos;elenco</source>
        <translation>Aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Finché l&apos;app resta aperta puoi tornare indietro con «Annulla rinomina».</source>
        <translation>Solange die App geöffnet bleibt, können Sie dies mit „Umbenennen widerrufen“ rückgängig machen.</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Abbrechen</translation>
    </message>
    <message numerus="yes">
        <source>Rinominare %n file?</source>
        <translation>
            <numerusform>%n Datei umbenennen?</numerusform>
            <numerusform>%n Dateien umbenennen?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Rinomina %n file</source>
        <translation>
            <numerusform>%n Datei umbenennen</numerusform>
            <numerusform>%n Dateien umbenennen</numerusform>
        </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Dati tecnici letti con %1</source>
        <translation>Technische Daten gelesen mit %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Aggiungi file o cartelle…</source>
        <translation>Dateien oder Ordner hinzufügen…</translation>
    </message>
    <message>
        <source>Impostazioni…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>Esci</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Annulla l&apos;aggiunta</source>
        <translation>Hinzufügen abbrechen</translation>
    </message>
    <message>
        <source>Annulla l&apos;aggiunta: l&apos;elenco resta com&apos;era</source>
        <translation>Hinzufügen abbrechen: Die Liste bleibt, wie sie war</translation>
    </message>
    <message numerus="yes">
        <source>Aggiunta di %n file…</source>
        <translation>
            <numerusform>%n Datei wird hinzugefügt…</numerusform>
            <numerusform>%n Dateien werden hinzugefügt…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ricerca dei video: %n trovati</source>
        <translation>
            <numerusform>Suche nach Videos: %n gefunden</numerusform>
            <numerusform>Suche nach Videos: %n gefunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 di %n file letti</source>
        <translation>
            <numerusform>%1 von %n Datei gelesen</numerusform>
            <numerusform>%1 von %n Dateien gelesen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>nomi saltati perché non sono UTF-8 valido: %n</source>
        <translation>
            <numerusform>%n Name übersprungen, weil er kein gültiges UTF-8 ist</numerusform>
            <numerusform>%n Namen übersprungen, weil sie kein gültiges UTF-8 sind</numerusform>
        </translation>
    </message>
    <message>
        <source>Cronologia…</source>
        <translation>Verlauf …</translation>
    </message>
    <message>
        <source>Le ultime rinomine, da annullare anche dopo aver chiuso l&apos;app</source>
        <translation>Die letzten Umbenennungen, auch nach dem Schließen der App widerrufbar</translation>
    </message>
</context>
<context>
    <name>FFProbe</name>
    <message>
        <source>TRAMELLO_FFPROBE indica «%1», che non è un file eseguibile.</source>
        <translation>TRAMELLO_FFPROBE verweist auf „%1“, aber das ist keine ausführbare Datei.</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>Annulla rinomina</source>
        <translation>Umbenennen widerrufen</translation>
    </message>
    <message>
        <source>Completa</source>
        <translation>Abschließen</translation>
    </message>
    <message>
        <source>Riporta ai nomi di prima</source>
        <translation>Auf vorherige Namen zurücksetzen</translation>
    </message>
    <message>
        <source>Cronologia</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Le ultime rinomine, con la più recente in cima. Una rinomina si può annullare finché i suoi file restano dove li ha lasciati; quelli spostati nel frattempo restano dove sono.</source>
        <translation>Die letzten Umbenennungen, die neueste oben. Eine Umbenennung lässt sich widerrufen, solange ihre Dateien dort bleiben, wo sie sie gelassen hat; inzwischen verschobene bleiben, wo sie sind.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Operazione</source>
        <translation>Vorgang</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Cartella</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Stato</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Riporta al nome di prima i file della rinomina scelta che sono ancora dove li ha lasciati</source>
        <translation>Gibt den Dateien der gewählten Umbenennung, die noch dort sind, wo sie sie gelassen hat, ihre vorherigen Namen zurück</translation>
    </message>
    <message>
        <source>Dà a ogni file della rinomina interrotta il nome che doveva avere</source>
        <translation>Gibt jeder Datei des abgebrochenen Umbenennens den Namen, den sie bekommen sollte</translation>
    </message>
    <message>
        <source>Riporta ogni file della rinomina interrotta al nome che aveva prima</source>
        <translation>Gibt jeder Datei des abgebrochenen Umbenennens den Namen zurück, den sie vorher hatte</translation>
    </message>
    <message>
        <source>Interrotta</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Annullata</source>
        <translation>Widerrufen</translation>
    </message>
    <message>
        <source>In parte</source>
        <translation>Teilweise</translation>
    </message>
    <message>
        <source>Annullamento</source>
        <translation>Widerruf</translation>
    </message>
    <message>
        <source>Rinomina</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>In corso</source>
        <translation>Läuft</translation>
    </message>
</context>
<context>
    <name>InspectorView</name>
    <message>
        <source>Dal nome del file</source>
        <translation>Aus dem Dateinamen</translation>
    </message>
    <message>
        <source>Letto dal file con ffprobe</source>
        <translation>Mit ffprobe aus der Datei gelesen</translation>
    </message>
    <message>
        <source>Scritto a mano</source>
        <translation>Von Hand eingegeben</translation>
    </message>
    <message>
        <source>Nessun file selezionato</source>
        <translation>Keine Datei ausgewählt</translation>
    </message>
    <message>
        <source>Seleziona un file per vedere e correggere ciò che è stato rilevato, o più file per correggerli insieme.</source>
        <translation>Wählen Sie eine Datei aus, um die erkannten Angaben zu sehen und zu korrigieren, oder mehrere Dateien, um sie gemeinsam zu korrigieren.</translation>
    </message>
    <message>
        <source>Nome del file</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Nuovo nome</source>
        <translation>Neuer Name</translation>
    </message>
    <message>
        <source>Dati tecnici</source>
        <translation>Technische Daten</translation>
    </message>
    <message>
        <source>Problema</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>File selezionati</source>
        <translation>Ausgewählte Dateien</translation>
    </message>
    <message>
        <source>Ciò che scrivi in un campo vale per tutti i file selezionati.</source>
        <translation>Was Sie in ein Feld eingeben, gilt für alle ausgewählten Dateien.</translation>
    </message>
    <message>
        <source>Ripristina i valori rilevati</source>
        <translation>Erkannte Werte wiederherstellen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Informazioni</source>
        <translation>Informationen</translation>
    </message>
    <message numerus="yes">
        <source>%n file selezionati</source>
        <translation>
            <numerusform>%n Datei ausgewählt</numerusform>
            <numerusform>%n Dateien ausgewählt</numerusform>
        </translation>
    </message>
    <message>
        <source>Solo dal nome: ffprobe non è installato</source>
        <translation>Nur aus dem Namen: ffprobe ist nicht installiert</translation>
    </message>
    <message>
        <source>Lettura del file in corso…</source>
        <translation>Datei wird gelesen…</translation>
    </message>
    <message>
        <source>Dati tecnici letti dal file</source>
        <translation>Technische Daten aus der Datei gelesen</translation>
    </message>
    <message>
        <source>Solo dal nome. %1</source>
        <translation>Nur aus dem Namen. %1</translation>
    </message>
    <message>
        <source>Valori diversi</source>
        <translation>Verschiedene Werte</translation>
    </message>
    <message>
        <source>Nessuna origine</source>
        <translation>Keine Herkunft</translation>
    </message>
    <message>
        <source>File associati</source>
        <translation>Zugehörige Dateien</translation>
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
        <translation>Aktueller Name</translation>
    </message>
    <message>
        <source>Nuovo nome</source>
        <translation>Neuer Name</translation>
    </message>
    <message numerus="yes">
        <source>%1, con %n file associati</source>
        <translation>
            <numerusform>%1, mit %n zugehörigen Datei</numerusform>
            <numerusform>%1, mit %n zugehörigen Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>File associati:</source>
        <translation>Zugehörige Dateien:</translation>
    </message>
</context>
<context>
    <name>LaunchArguments</name>
    <message>
        <source>tramello [OPZIONE...] [PERCORSO...]</source>
        <translation>tramello [OPTION...] [PFAD...]</translation>
    </message>
    <message>
        <source>Uso: %1</source>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <source>Apre Tramello con i file e le cartelle indicati; se Tramello è già aperto, li aggiunge alla
sua finestra.

Opzioni:
  -h, --help     mostra questo aiuto ed esce
      --version  mostra la versione ed esce
      --         ciò che segue è un percorso, anche se comincia con «-»

Valgono anche le opzioni di Qt, come -style NOME. «man tramello» descrive tutto.</source>
        <translation>Öffnet Tramello mit den angegebenen Dateien und Ordnern; ist Tramello schon offen, fügt es sie
seinem Fenster hinzu.

Optionen:
  -h, --help     zeigt diese Hilfe und beendet
      --version  zeigt die Version und beendet
      --         was folgt, ist ein Pfad, auch wenn es mit „-“ beginnt

Auch die Optionen von Qt gelten, etwa -style NAME. „man tramello“ beschreibt alles.</translation>
    </message>
    <message>
        <source>non è stato possibile scrivere sullo standard output</source>
        <translation>die Standardausgabe konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>opzione sconosciuta «%1»; uso: %2</source>
        <translation>unbekannte Option „%1“; Aufruf: %2</translation>
    </message>
    <message>
        <source>«%1» non è UTF-8 valido: non viene aperto</source>
        <translation>„%1“ ist kein gültiges UTF-8: es wird nicht geöffnet</translation>
    </message>
</context>
<context>
    <name>MediaField</name>
    <message>
        <source>Titolo</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Titolo del film o della serie, dal nome del file. Es. Il Faro-Fantasma</source>
        <translation>Titel des Films oder der Serie, aus dem Dateinamen. Z.&#xa0;B. Il Faro-Fantasma</translation>
    </message>
    <message>
        <source>Anno</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Anno di uscita, dal nome del file. Es. 2011</source>
        <translation>Erscheinungsjahr, aus dem Dateinamen. Z.&#xa0;B. 2011</translation>
    </message>
    <message>
        <source>Stagione</source>
        <translation>Staffel</translation>
    </message>
    <message>
        <source>Numero di stagione su due cifre. Es. 01</source>
        <translation>Staffelnummer, zweistellig. Z.&#xa0;B. 01</translation>
    </message>
    <message>
        <source>Episodio</source>
        <translation>Folge</translation>
    </message>
    <message>
        <source>Numero di episodio su due cifre. Es. 03</source>
        <translation>Folgennummer, zweistellig. Z.&#xa0;B. 03</translation>
    </message>
    <message>
        <source>Titolo dell&apos;episodio</source>
        <translation>Folgentitel</translation>
    </message>
    <message>
        <source>Titolo dell&apos;episodio, dal nome del file o dai suoi metadati. Es. La notte del faro</source>
        <translation>Titel der Folge, aus dem Dateinamen oder den Metadaten der Datei. Z.&#xa0;B. La notte del faro</translation>
    </message>
    <message>
        <source>Risoluzione</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Risoluzione verticale. Es. 2160p, 1080p</source>
        <translation>Vertikale Auflösung. Z.&#xa0;B. 2160p, 1080p</translation>
    </message>
    <message>
        <source>Sorgente</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Da dove viene il video. Es. BDRip, WEB-DL, BluRay</source>
        <translation>Herkunft des Videos. Z.&#xa0;B. BDRip, WEB-DL, BluRay</translation>
    </message>
    <message>
        <source>HDR</source>
        <translation>HDR</translation>
    </message>
    <message>
        <source>Formato HDR, se c&apos;è. Es. HDR, HDR10+, DV</source>
        <translation>HDR-Format, falls vorhanden. Z.&#xa0;B. HDR, HDR10+, DV</translation>
    </message>
    <message>
        <source>Codec video</source>
        <translation>Videocodec</translation>
    </message>
    <message>
        <source>Codec video. Es. x265, H264, AV1</source>
        <translation>Videocodec. Z.&#xa0;B. x265, H264, AV1</translation>
    </message>
    <message>
        <source>Profondità colore</source>
        <translation>Farbtiefe</translation>
    </message>
    <message>
        <source>Profondità colore, se indicata. Es. 10bit</source>
        <translation>Farbtiefe, falls angegeben. Z.&#xa0;B. 10bit</translation>
    </message>
    <message>
        <source>Codec audio</source>
        <translation>Audiocodec</translation>
    </message>
    <message>
        <source>Codec della traccia audio principale. Es. AC3, DTS-HD MA</source>
        <translation>Codec der Hauptaudiospur. Z.&#xa0;B. AC3, DTS-HD MA</translation>
    </message>
    <message>
        <source>Canali audio</source>
        <translation>Audiokanäle</translation>
    </message>
    <message>
        <source>Canali della traccia audio principale. Es. 5.1</source>
        <translation>Kanäle der Hauptaudiospur. Z.&#xa0;B. 5.1</translation>
    </message>
    <message>
        <source>Prima lingua</source>
        <translation>Erste Sprache</translation>
    </message>
    <message>
        <source>Lingua della prima traccia audio. Es. ita</source>
        <translation>Sprache der ersten Audiospur. Z.&#xa0;B. deu</translation>
    </message>
    <message>
        <source>Lingue audio</source>
        <translation>Audiosprachen</translation>
    </message>
    <message>
        <source>Lingue di tutte le tracce audio. Es. ita eng</source>
        <translation>Sprachen aller Audiospuren. Z.&#xa0;B. deu eng</translation>
    </message>
    <message>
        <source>Sottotitoli</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>Lingue dei sottotitoli. Es. ita eng</source>
        <translation>Sprachen der Untertitel. Z.&#xa0;B. deu eng</translation>
    </message>
    <message>
        <source>Edizione</source>
        <translation>Edition</translation>
    </message>
    <message>
        <source>Edizione particolare. Es. Extended, Remastered</source>
        <translation>Besondere Fassung. Z.&#xa0;B. Extended, Remastered</translation>
    </message>
    <message>
        <source>Gruppo</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Gruppo che ha pubblicato il file. Es. backup</source>
        <translation>Gruppe, die die Datei veröffentlicht hat. Z.&#xa0;B. backup</translation>
    </message>
    <message>
        <source>Nome originale</source>
        <translation>Originalname</translation>
    </message>
    <message>
        <source>Nome attuale del file, senza estensione</source>
        <translation>Aktueller Dateiname ohne Endung</translation>
    </message>
</context>
<context>
    <name>MediaInfo</name>
    <message>
        <source>Non è un anno: scrivi solo cifre, per esempio 2011. Così il nuovo nome resta senza anno.</source>
        <translation>Das ist keine Jahreszahl: Geben Sie nur Ziffern ein, zum Beispiel 2011. So bleibt der neue Name ohne Jahr.</translation>
    </message>
    <message>
        <source>Non è un numero di stagione: scrivi solo cifre, per esempio 1. Così il nuovo nome resta senza stagione.</source>
        <translation>Das ist keine Staffelnummer: Geben Sie nur Ziffern ein, zum Beispiel 1. So bleibt der neue Name ohne Staffel.</translation>
    </message>
    <message>
        <source>Non è un numero di episodio: scrivi solo cifre, per esempio 3. Così il nuovo nome resta senza episodio.</source>
        <translation>Das ist keine Folgennummer: Geben Sie nur Ziffern ein, zum Beispiel 3. So bleibt der neue Name ohne Folge.</translation>
    </message>
</context>
<context>
    <name>ProbeBanner</name>
    <message>
        <source>ffprobe non è installato</source>
        <translation>ffprobe ist nicht installiert</translation>
    </message>
    <message>
        <source>Codec, risoluzione, HDR e lingue vengono letti solo dal nome del file. Per leggerli dal video installa FFmpeg dal Terminale: %1</source>
        <translation>Codecs, Auflösung, HDR und Sprachen werden nur aus dem Dateinamen gelesen. Um sie aus dem Video zu lesen, installieren Sie FFmpeg im Terminal: %1</translation>
    </message>
    <message>
        <source>Copia il comando</source>
        <translation>Befehl kopieren</translation>
    </message>
    <message>
        <source>Riprova</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>ffprobe non è utilizzabile</source>
        <translation>ffprobe ist nicht verwendbar</translation>
    </message>
    <message>
        <source>Codec, risoluzione, HDR e lingue vengono letti solo dal nome del file. Per leggerli dal video installa FFmpeg con il gestore di pacchetti del sistema.</source>
        <translation>Codecs, Auflösung, HDR und Sprachen werden nur aus dem Dateinamen gelesen. Um sie aus dem Video zu lesen, installieren Sie FFmpeg mit der Paketverwaltung Ihres Systems.</translation>
    </message>
</context>
<context>
    <name>ProbeError</name>
    <message>
        <source>ffprobe non è riuscito a leggere il file (codice %1).</source>
        <translation>ffprobe konnte die Datei nicht lesen (Code %1).</translation>
    </message>
    <message>
        <source>La risposta di ffprobe non è leggibile.</source>
        <translation>Die Antwort von ffprobe ist nicht lesbar.</translation>
    </message>
    <message numerus="yes">
        <source>ffprobe non ha risposto entro %n secondi.</source>
        <translation>
            <numerusform>ffprobe hat nicht innerhalb von %n Sekunde geantwortet.</numerusform>
            <numerusform>ffprobe hat nicht innerhalb von %n Sekunden geantwortet.</numerusform>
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
        <translation>Ein Umbenennen wurde abgebrochen</translation>
    </message>
    <message numerus="yes">
        <source>La rinomina di %n file iniziata il %1 in «%2» non è arrivata alla fine: Tramello è stato chiuso o il computer si è spento. Puoi completarla, così ogni file prende il nuovo nome, o riportare ogni file al nome che aveva prima.</source>
        <translation>
            <numerusform>Das Umbenennen von %n Datei, begonnen am %1 in „%2“, ist nicht zu Ende gekommen: Tramello wurde geschlossen oder der Computer ging aus. Du kannst es abschließen, damit die Datei ihren neuen Namen bekommt, oder der Datei ihren vorherigen Namen zurückgeben.</numerusform>
            <numerusform>Das Umbenennen von %n Dateien, begonnen am %1 in „%2“, ist nicht zu Ende gekommen: Tramello wurde geschlossen oder der Computer ging aus. Du kannst es abschließen, damit jede Datei ihren neuen Namen bekommt, oder jeder Datei ihren vorherigen Namen zurückgeben.</numerusform>
        </translation>
    </message>
    <message>
        <source>Completa</source>
        <translation>Abschließen</translation>
    </message>
    <message>
        <source>Riporta ai nomi di prima</source>
        <translation>Auf vorherige Namen zurücksetzen</translation>
    </message>
    <message>
        <source>Più tardi</source>
        <translation>Später</translation>
    </message>
</context>
<context>
    <name>RenameBatch</name>
    <message>
        <source>Ha ripreso il nome di prima perché «%1» non è stato rinominato.</source>
        <translation>Sie hat ihren vorherigen Namen wieder bekommen, weil „%1“ nicht umbenannt wurde.</translation>
    </message>
    <message>
        <source>Non è stato rinominato perché «%1» non è stato rinominato.</source>
        <translation>Sie wurde nicht umbenannt, weil „%1“ nicht umbenannt wurde.</translation>
    </message>
</context>
<context>
    <name>RenameError</name>
    <message>
        <source>Esiste già un file che si chiama «%1».</source>
        <translation>Es gibt bereits eine Datei namens „%1“.</translation>
    </message>
</context>
<context>
    <name>RenameGroup</name>
    <message>
        <source>Il file associato «%1» non si è potuto rinominare, perciò il video e i suoi file associati hanno tenuto il nome di prima. %2</source>
        <translation>Die zugehörige Datei „%1“ konnte nicht umbenannt werden, daher haben das Video und seine zugehörigen Dateien ihre bisherigen Namen behalten. %2</translation>
    </message>
    <message>
        <source>Il file associato «%1» non si è potuto rinominare. %2 Non è stato possibile riportare al nome di prima: %3.</source>
        <translation>Die zugehörige Datei „%1“ konnte nicht umbenannt werden. %2 Diese Dateien konnten ihren bisherigen Namen nicht zurückerhalten: %3.</translation>
    </message>
    <message>
        <source>Il video «%1» non si è potuto rinominare, perciò i suoi file associati hanno tenuto il nome di prima.</source>
        <translation type="vanished">Das Video „%1“ konnte nicht umbenannt werden, daher haben seine zugehörigen Dateien ihre bisherigen Namen behalten.</translation>
    </message>
</context>
<context>
    <name>RenameHistory</name>
    <message>
        <source>Nella cronologia non c&apos;è una rinomina con l&apos;identificativo %1.</source>
        <translation>Der Verlauf enthält kein Umbenennen mit der Kennung %1.</translation>
    </message>
    <message>
        <source>La rinomina %1 è ancora in corso.</source>
        <translation>Das Umbenennen %1 läuft noch.</translation>
    </message>
    <message>
        <source>La rinomina %1 è stata interrotta: prima va completata o riportata ai nomi di prima.</source>
        <translation>Das Umbenennen %1 wurde abgebrochen: Es muss zuerst abgeschlossen oder auf die vorherigen Namen zurückgesetzt werden.</translation>
    </message>
    <message>
        <source>La rinomina %1 non si può più leggere dalla cronologia.</source>
        <translation>Das Umbenennen %1 lässt sich nicht mehr aus dem Verlauf lesen.</translation>
    </message>
    <message>
        <source>Della rinomina %1 non c&apos;è più niente da annullare.</source>
        <translation>Vom Umbenennen %1 ist nichts mehr zu widerrufen.</translation>
    </message>
</context>
<context>
    <name>RenameJournal</name>
    <message>
        <source>Tramello non può scrivere il registro delle rinomine (%1), quindi non ha rinominato nessun file.</source>
        <translation>Tramello kann sein Umbenennungsprotokoll nicht schreiben (%1) und hat deshalb keine Datei umbenannt.</translation>
    </message>
</context>
<context>
    <name>RenamePlanner</name>
    <message>
        <source>Un altro file dell&apos;elenco prenderebbe lo stesso nome</source>
        <translation>Eine andere Datei in der Liste würde denselben Namen erhalten</translation>
    </message>
    <message>
        <source>Nella cartella c&apos;è già un file con questo nome</source>
        <translation>Im Ordner gibt es bereits eine Datei mit diesem Namen</translation>
    </message>
    <message>
        <source>Il nuovo nome sarebbe più lungo di 255 byte</source>
        <translation>Der neue Name wäre länger als 255 Byte</translation>
    </message>
    <message>
        <source>Il file associato «%1» prenderebbe lo stesso nome di un altro file dell&apos;elenco</source>
        <translation>Die zugehörige Datei „%1“ würde denselben Namen wie eine andere Datei in der Liste erhalten</translation>
    </message>
    <message>
        <source>Nella cartella c&apos;è già un file con il nuovo nome del file associato «%1»</source>
        <translation>Im Ordner gibt es bereits eine Datei mit dem neuen Namen der zugehörigen Datei „%1“</translation>
    </message>
    <message>
        <source>Il nuovo nome del file associato «%1» sarebbe più lungo di 255 byte</source>
        <translation>Der neue Name der zugehörigen Datei „%1“ wäre länger als 255 Byte</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Impostazioni</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Lingua</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Lingua del sistema</source>
        <translation>Systemsprache</translation>
    </message>
    <message>
        <source>La nuova lingua vale dal prossimo avvio dell&apos;app. Riavviando ora, l&apos;elenco dei file si svuota.</source>
        <translation>Die neue Sprache gilt ab dem nächsten Start der App. Wenn Sie jetzt neu starten, wird die Dateiliste geleert.</translation>
    </message>
    <message>
        <source>Riavvia ora</source>
        <translation>Jetzt neu starten</translation>
    </message>
    <message>
        <source>Rinomina anche i file associati (sottotitoli, .nfo, immagini)</source>
        <translation>Auch zugehörige Dateien umbenennen (Untertitel, .nfo, Bilder)</translation>
    </message>
</context>
<context>
    <name>StatusLines</name>
    <message>
        <source>la rinomina %1 del %2 è stata interrotta: «tramello-cli recover --finish» la completa, «tramello-cli recover --rollback» riporta i suoi file ai nomi di prima</source>
        <translation>die Umbenennung %1 vom %2 wurde abgebrochen: „tramello-cli recover --finish“ schließt sie ab, „tramello-cli recover --rollback“ gibt ihren Dateien die vorherigen Namen zurück</translation>
    </message>
</context>
<context>
    <name>StatusView</name>
    <message>
        <source>In conflitto</source>
        <translation>Konflikt</translation>
    </message>
    <message>
        <source>Da rinominare</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Rinominato</source>
        <translation>Umbenannt</translation>
    </message>
    <message>
        <source>Già a posto</source>
        <translation>Bereits korrekt</translation>
    </message>
    <message>
        <source>Lettura del file in corso</source>
        <translation>Datei wird gelesen</translation>
    </message>
    <message>
        <source>Non trovato</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>In calcolo…</source>
        <translation>Wird berechnet…</translation>
    </message>
</context>
<context>
    <name>TemplateBar</name>
    <message>
        <source>spazio</source>
        <translation>Leerzeichen</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <source>Gestisci</source>
        <translation>Verwalten</translation>
    </message>
    <message>
        <source>Nuovo template</source>
        <translation>Neue Vorlage</translation>
    </message>
    <message>
        <source>Duplica</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Rinomina…</source>
        <translation>Umbenennen…</translation>
    </message>
    <message>
        <source>Aggiungi di nuovo i modelli iniziali</source>
        <translation>Standardvorlagen erneut hinzufügen</translation>
    </message>
    <message>
        <source>Elimina</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Modifica del template</source>
        <translation>Bearbeitungsmodus</translation>
    </message>
    <message>
        <source>A blocchi le sezioni si tolgono, si spostano e si modificano intere. Il testo è lo stesso template, scritto per esteso.</source>
        <translation>In Blöcken werden Abschnitte als Ganzes entfernt, verschoben und bearbeitet. Der Text ist dieselbe Vorlage, ausgeschrieben.</translation>
    </message>
    <message>
        <source>Blocchi</source>
        <translation>Blöcke</translation>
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
        <translation>Optionaler Block: Was zwischen &lt; und &gt; steht, entfällt, wenn einer seiner Platzhalter leer ist. Wählen Sie einen Teil der Vorlage aus und klicken Sie hier.</translation>
    </message>
    <message>
        <source>Separatore</source>
        <translation>Trennzeichen</translation>
    </message>
    <message>
        <source>Prende il posto degli spazi dentro i valori: «Faro Fantasma» diventa Faro_Fantasma</source>
        <translation>Ersetzt die Leerzeichen innerhalb der Werte: „Faro Fantasma“ wird zu Faro_Fantasma</translation>
    </message>
    <message>
        <source>Titolo senza punteggiatura</source>
        <translation>Titel ohne Satzzeichen</translation>
    </message>
    <message>
        <source>«Faro-Fantasma» diventa Faro Fantasma, «Nobody&apos;s Home» diventa Nobodys Home</source>
        <translation>„Faro-Fantasma“ wird zu Faro Fantasma, „Nobody&apos;s Home“ wird zu Nobodys Home</translation>
    </message>
    <message>
        <source>Estensione minuscola</source>
        <translation>Endung kleinschreiben</translation>
    </message>
    <message>
        <source>Rinomina il template</source>
        <translation>Vorlage umbenennen</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Rinomina</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TemplateError</name>
    <message>
        <source>Il template è vuoto.</source>
        <translation>Die Vorlage ist leer.</translation>
    </message>
    <message>
        <source>Manca la graffa di chiusura } di un segnaposto.</source>
        <translation>Einem Platzhalter fehlt die schließende Klammer }.</translation>
    </message>
    <message>
        <source>C&apos;è una graffa } senza la sua {.</source>
        <translation>Zu einer Klammer } fehlt die öffnende {.</translation>
    </message>
    <message>
        <source>Manca la chiusura &gt; di un blocco facoltativo.</source>
        <translation>Einem optionalen Block fehlt das schließende &gt;.</translation>
    </message>
    <message>
        <source>C&apos;è un &gt; senza il suo &lt;.</source>
        <translation>Zu einem &gt; fehlt das öffnende &lt;.</translation>
    </message>
    <message>
        <source>Segnaposto sconosciuto: {%1}.</source>
        <translation>Unbekannter Platzhalter: {%1}.</translation>
    </message>
    <message>
        <source>Trasformazione sconosciuta: «%1». Quelle disponibili sono %2.</source>
        <translation>Unbekannte Umwandlung: „%1“. Verfügbar sind %2.</translation>
    </message>
    <message>
        <source>Il template ha troppi blocchi facoltativi uno dentro l&apos;altro (al massimo %1).</source>
        <translation>Die Vorlage hat zu viele verschachtelte optionale Blöcke (höchstens %1).</translation>
    </message>
</context>
</TS>
