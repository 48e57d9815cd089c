<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="it">
<context>
    <name>AppDelegate</name>
    <message>
        <source>Non è stato possibile aprire un gestore di file per mostrare «%1».</source>
        <translation>No se ha podido abrir un gestor de archivos para mostrar «%1».</translation>
    </message>
</context>
<context>
    <name>AppModel</name>
    <message>
        <source>ffprobe non è ancora installato. Dal Terminale: %1</source>
        <translation>ffprobe aún no está instalado. Desde la Terminal: %1</translation>
    </message>
    <message>
        <source>Scegli i video da rinominare, o le cartelle che li contengono</source>
        <translation>Elige los vídeos que quieres renombrar, o las carpetas que los contienen</translation>
    </message>
    <message>
        <source>Aggiungi</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>«%1» non è stato rinominato. %2</source>
        <translation>«%1» no se ha renombrado. %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file non sono stati rinominati. Il motivo di ciascuno è nei Dettagli.</source>
        <translation>
            <numerusform>%n archivo no se ha renombrado. El motivo está en Detalles.</numerusform>
            <numerusform>%n archivos no se han renombrado. El motivo de cada uno está en Detalles.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Non è stato possibile ripristinare %n file: forse sono stati spostati o rinominati nel frattempo.</source>
        <translation>
            <numerusform>No se ha podido restaurar %n archivo: quizá se haya movido o renombrado mientras tanto.</numerusform>
            <numerusform>No se han podido restaurar %n archivos: quizá se hayan movido o renombrado mientras tanto.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nuovo template</source>
        <translation>Nueva plantilla</translation>
    </message>
    <message>
        <source>Copia di %1</source>
        <translation>Copia de %1</translation>
    </message>
    <message>
        <source>File bloccato</source>
        <translation>Archivo bloqueado</translation>
    </message>
    <message>
        <source>Non rinominato</source>
        <translation>No renombrado</translation>
    </message>
    <message>
        <source>Il file è bloccato: ha l&apos;attributo immutabile. Toglilo con «sudo chattr -i» e riprova.</source>
        <translation>El archivo está bloqueado: tiene el atributo inmutable. Quítalo con «sudo chattr -i» y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>Il file è bloccato. Togli la spunta da «Bloccato» in Ottieni informazioni del Finder e riprova.</source>
        <translation>El archivo está bloqueado. Desmarca «Bloqueado» en Obtener información del Finder y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>Il file non è più qui: è stato spostato, rinominato o cancellato fuori da Tramello.</source>
        <translation>El archivo ya no está aquí: se ha movido, renombrado o eliminado fuera de Tramello.</translation>
    </message>
    <message>
        <source>ffprobe non è ancora installato. Installa FFmpeg con il gestore di pacchetti del sistema.</source>
        <translation>ffprobe aún no está instalado. Instala FFmpeg con el gestor de paquetes del sistema.</translation>
    </message>
    <message>
        <source>Il recupero è stato interrotto: la rinomina resta da completare o da riportare ai nomi di prima.</source>
        <translation>La recuperación se ha interrumpido: el renombrado sigue pendiente de completar o de volver a los nombres anteriores.</translation>
    </message>
    <message numerus="yes">
        <source>e altri %n.</source>
        <translation>
            <numerusform>y %n más.</numerusform>
            <numerusform>y %n más.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file della rinomina interrotta non sono stati sistemati:</source>
        <translation>
            <numerusform>%n archivo del renombrado interrumpido no se ha podido resolver:</numerusform>
            <numerusform>%n archivos del renombrado interrumpido no se han podido resolver:</numerusform>
        </translation>
    </message>
    <message>
        <source>La rinomina interrotta è stata completata: ogni file ha il nuovo nome.</source>
        <translation>El renombrado interrumpido se ha completado: cada archivo tiene su nuevo nombre.</translation>
    </message>
    <message>
        <source>La rinomina interrotta è stata annullata: ogni file ha di nuovo il nome di prima.</source>
        <translation>El renombrado interrumpido se ha deshecho: cada archivo vuelve a tener su nombre anterior.</translation>
    </message>
</context>
<context>
    <name>BatchProgress</name>
    <message>
        <source>Annulla</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Tramello</source>
        <translation>Tramello</translation>
    </message>
    <message>
        <source>Interruzione dopo il file in corso…</source>
        <translation>Deteniendo tras el archivo en curso…</translation>
    </message>
    <message>
        <source>Rinomina dei file: %1 di %2</source>
        <translation>Renombrando archivos: %1 de %2</translation>
    </message>
    <message>
        <source>Ritorno ai nomi di prima: %1 di %2</source>
        <translation>Volviendo a los nombres anteriores: %1 de %2</translation>
    </message>
    <message>
        <source>Recupero della rinomina interrotta: %1 di %2</source>
        <translation>Recuperando el renombrado interrumpido: %1 de %2</translation>
    </message>
</context>
<context>
    <name>BatchRecovery</name>
    <message>
        <source>Non c&apos;è né «%1» né «%2»: il file è stato spostato o cancellato nel frattempo, quindi è stato lasciato com&apos;è.</source>
        <translation>No existe ni «%1» ni «%2»: el archivo se ha movido o borrado mientras tanto, así que se ha dejado como está.</translation>
    </message>
    <message>
        <source>Ci sono sia «%1» sia «%2»: non si può sapere quale sia il file della rinomina, quindi sono stati lasciati com&apos;è.</source>
        <translation>Existen tanto «%1» como «%2»: no se puede saber cuál es el archivo renombrado, así que se han dejado como están.</translation>
    </message>
    <message>
        <source>Il file ha ancora due nomi.</source>
        <translation>El archivo todavía tiene dos nombres.</translation>
    </message>
    <message>
        <source>Nella cronologia non c&apos;è una rinomina interrotta con l&apos;identificativo %1.</source>
        <translation>El historial no contiene ningún renombrado interrumpido con el identificador %1.</translation>
    </message>
    <message>
        <source>La rinomina %1 non è stata interrotta: non c&apos;è niente da recuperare.</source>
        <translation>El renombrado %1 no se ha interrumpido: no hay nada que recuperar.</translation>
    </message>
    <message>
        <source>La rinomina %1 è ancora in corso.</source>
        <translation>El renombrado %1 sigue en curso.</translation>
    </message>
</context>
<context>
    <name>BlockChip</name>
    <message>
        <source>Togli questa sezione</source>
        <translation>Quitar esta sección</translation>
    </message>
    <message>
        <source>blocco libero</source>
        <translation>bloque libre</translation>
    </message>
    <message>
        <source>Togli %1</source>
        <translation>Quitar %1</translation>
    </message>
    <message>
        <source>Testo «%1»</source>
        <translation>Texto «%1»</translation>
    </message>
    <message>
        <source>Testo fisso: fai clic per cambiarlo</source>
        <translation>Texto fijo: haz clic para cambiarlo</translation>
    </message>
    <message>
        <source>Sezione %1</source>
        <translation>Sección %1</translation>
    </message>
    <message>
        <source>Fai clic per le opzioni, trascina per spostare</source>
        <translation>Haz clic para ver las opciones, arrastra para mover</translation>
    </message>
</context>
<context>
    <name>BlockEditor</name>
    <message>
        <source>I blocchi tornano disponibili quando l&apos;errore del template è corretto.</source>
        <translation>Los bloques vuelven a estar disponibles cuando se corrija el error de la plantilla.</translation>
    </message>
    <message>
        <source>Mostra il testo</source>
        <translation>Mostrar el texto</translation>
    </message>
    <message>
        <source>Blocchi del template</source>
        <translation>Bloques de la plantilla</translation>
    </message>
    <message>
        <source>Aggiungi un valore con i pulsanti qui sotto.</source>
        <translation>Añade un valor con los botones de abajo.</translation>
    </message>
    <message>
        <source>Aggiungi</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Aggiungi %1</source>
        <translation>Añadir %1</translation>
    </message>
    <message>
        <source>Aggiunge in fondo.</source>
        <translation>Se añade al final.</translation>
    </message>
    <message>
        <source>testo</source>
        <translation>texto</translation>
    </message>
    <message>
        <source>Aggiungi un testo fisso</source>
        <translation>Añadir un texto fijo</translation>
    </message>
    <message>
        <source>Testo fisso, scritto così com&apos;è</source>
        <translation>Texto fijo, escrito tal cual</translation>
    </message>
    <message>
        <source>blocco libero</source>
        <translation>bloque libre</translation>
    </message>
    <message>
        <source>Aggiungi un blocco libero</source>
        <translation>Añadir un bloque libre</translation>
    </message>
    <message>
        <source>Più valori che stanno insieme, come S{stagione}E{episodio}: sparisce se ne manca uno</source>
        <translation>Varios valores que van juntos, como S{temporada}E{episodio}: desaparece si falta uno</translation>
    </message>
    <message>
        <source>Opzioni del blocco</source>
        <translation>Opciones del bloque</translation>
    </message>
</context>
<context>
    <name>BlockOptions</name>
    <message>
        <source>Togli</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Testo</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Valore</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Prima</source>
        <translation>Antes</translation>
    </message>
    <message>
        <source>Dopo</source>
        <translation>Después</translation>
    </message>
    <message>
        <source>Scrittura</source>
        <translation>Mayúsculas</translation>
    </message>
    <message>
        <source>Com&apos;è</source>
        <translation>Tal cual</translation>
    </message>
    <message>
        <source>MAIUSCOLO</source>
        <translation>MAYÚSCULAS</translation>
    </message>
    <message>
        <source>minuscolo</source>
        <translation>minúsculas</translation>
    </message>
    <message>
        <source>Iniziali Maiuscole</source>
        <translation>Iniciales En Mayúscula</translation>
    </message>
    <message>
        <source>Contenuto</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Sposta verso l&apos;inizio</source>
        <translation>Mover hacia el principio</translation>
    </message>
    <message>
        <source>Sposta verso la fine</source>
        <translation>Mover hacia el final</translation>
    </message>
    <message>
        <source>Si scrive così com&apos;è fra una sezione e l&apos;altra.</source>
        <translation>Se escribe tal cual entre una sección y la siguiente.</translation>
    </message>
    <message>
        <source>Il testo prima e dopo sparisce insieme al valore, quando manca.</source>
        <translation>El texto de antes y de después desaparece con el valor cuando este falta.</translation>
    </message>
    <message>
        <source>Si scrive come un template, per esempio S{stagione}E{episodio}. Sparisce per intero se manca uno dei suoi valori.</source>
        <translation>Se escribe como una plantilla, por ejemplo S{temporada}E{episodio}. Desaparece por completo si falta alguno de sus valores.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>mostra questo aiuto ed esce</source>
        <translation>muestra esta ayuda y sale</translation>
    </message>
    <message>
        <source>mostra la versione ed esce</source>
        <translation>muestra la versión y sale</translation>
    </message>
    <message>
        <source>«%1» non è UTF-8 valido</source>
        <translation>«%1» no es UTF-8 válido</translation>
    </message>
    <message>
        <source>opzione sconosciuta «%1»</source>
        <translation>opción desconocida «%1»</translation>
    </message>
    <message>
        <source>%1 compare più di una volta</source>
        <translation>%1 aparece más de una vez</translation>
    </message>
    <message>
        <source>%1 non vuole un valore</source>
        <translation>%1 no admite un valor</translation>
    </message>
    <message>
        <source>%1 vuole un valore</source>
        <translation>%1 necesita un valor</translation>
    </message>
    <message>
        <source>%1 vuole un valore; un valore che comincia con «-» si scrive %1=%2</source>
        <translation>%1 necesita un valor; un valor que empieza por «-» se escribe %1=%2</translation>
    </message>
    <message>
        <source>%1; uso: %2</source>
        <translation>%1; uso: %2</translation>
    </message>
    <message>
        <source>COMANDO [OPZIONE...] [OPERANDO...]</source>
        <translation>ORDEN [OPCIÓN...] [OPERANDO...]</translation>
    </message>
    <message>
        <source>[OPZIONE...]</source>
        <translation>[OPCIÓN...]</translation>
    </message>
    <message>
        <source>Uso: %1</source>
        <translation>Uso: %1</translation>
    </message>
    <message>
        <source>Opzioni:</source>
        <translation>Opciones:</translation>
    </message>
    <message>
        <source>Operandi:</source>
        <translation>Operandos:</translation>
    </message>
    <message>
        <source>Legge i nomi dei file video e li rinomina con un modello, senza finestra.</source>
        <translation>Lee los nombres de los archivos de vídeo y los renombra con un patrón, sin ventana.</translation>
    </message>
    <message>
        <source>Comandi:</source>
        <translation>Órdenes:</translation>
    </message>
    <message>
        <source>«%1 COMANDO --help» mostra le opzioni di un comando; «man %1» descrive tutto.</source>
        <translation>«%1 ORDEN --help» muestra las opciones de una orden; «man %1» lo describe todo.</translation>
    </message>
    <message>
        <source>manca %1</source>
        <translation>falta %1</translation>
    </message>
    <message>
        <source>valore «%1» non valido per %2; i valori possibili sono %3</source>
        <translation>valor «%1» no válido para %2; los valores posibles son %3</translation>
    </message>
    <message>
        <source>operando di troppo «%1»</source>
        <translation>operando de más «%1»</translation>
    </message>
    <message>
        <source>comando sconosciuto «%1»</source>
        <translation>orden desconocida «%1»</translation>
    </message>
    <message>
        <source>non è stato possibile leggere lo standard input: %1</source>
        <translation>no se pudo leer la entrada estándar: %1</translation>
    </message>
    <message>
        <source>ffprobe non è installato: i valori vengono solo dai nomi dei file</source>
        <translation>ffprobe no está instalado: los valores solo vienen de los nombres de archivo</translation>
    </message>
    <message>
        <source>i valori letti dal nome di ogni file, come righe JSON</source>
        <translation>los valores leídos del nombre de cada archivo, como líneas JSON</translation>
    </message>
    <message>
        <source>legge anche dentro ogni file con ffprobe (quattro alla volta)</source>
        <translation>lee también dentro de cada archivo con ffprobe (cuatro a la vez)</translation>
    </message>
    <message>
        <source>NOME</source>
        <translation>NOMBRE</translation>
    </message>
    <message>
        <source>un nome o percorso di file; senza, ogni riga dello standard input</source>
        <translation>un nombre o ruta de archivo; sin ninguno, cada línea de la entrada estándar</translation>
    </message>
    <message>
        <source>Scrive un oggetto JSON per riga, con le chiavi name, title, year, season, episode,
episodeTitle, resolution, source, hdr, videoCodec, bitDepth, audioCodec, audioChannels,
languages, subtitles, edition, group, originalName; con --probe anche origins e probe.</source>
        <translation>Escribe un objeto JSON por línea, con las claves name, title, year, season, episode,
episodeTitle, resolution, source, hdr, videoCodec, bitDepth, audioCodec, audioChannels,
languages, subtitles, edition, group, originalName; con --probe también origins y probe.</translation>
    </message>
    <message>
        <source>«%1» non esiste</source>
        <translation>«%1» no existe</translation>
    </message>
    <message numerus="yes">
        <source>nomi saltati perché non sono UTF-8 valido: %n</source>
        <translation>
            <numerusform>%n nombre omitido porque no es UTF-8 válido</numerusform>
            <numerusform>%n nombres omitidos porque no son UTF-8 válido</numerusform>
        </translation>
    </message>
    <message>
        <source>pianifica i nuovi nomi dei file video nei percorsi, poi rinomina quelli pronti</source>
        <translation>planifica los nuevos nombres de los archivos de vídeo de las rutas y luego renombra los que están listos</translation>
    </message>
    <message>
        <source>scrive il piano e non rinomina nulla</source>
        <translation>escribe el plan y no renombra nada</translation>
    </message>
    <message>
        <source>PERCORSO</source>
        <translation>RUTA</translation>
    </message>
    <message>
        <source>un file (di qualsiasi estensione) o una cartella (i suoi video)</source>
        <translation>un archivo (de cualquier extensión) o una carpeta (sus vídeos)</translation>
    </message>
    <message>
        <source>MODELLO</source>
        <translation>PATRÓN</translation>
    </message>
    <message>
        <source>il modello dei nuovi nomi, come {titolo}&lt; ({anno})&gt;</source>
        <translation>el patrón de los nuevos nombres, como {título}&lt; ({año})&gt;</translation>
    </message>
    <message>
        <source>TESTO</source>
        <translation>TEXTO</translation>
    </message>
    <message>
        <source>il testo tra le parole di un valore (di solito uno spazio)</source>
        <translation>el texto entre las palabras de un valor (por defecto un espacio)</translation>
    </message>
    <message>
        <source>toglie la punteggiatura dai titoli</source>
        <translation>quita la puntuación de los títulos</translation>
    </message>
    <message>
        <source>lascia l&apos;estensione come è scritta (di solito in minuscolo)</source>
        <translation>deja la extensión como está escrita (por defecto en minúsculas)</translation>
    </message>
    <message>
        <source>non è stato possibile scrivere sullo standard output: %1</source>
        <translation>no se pudo escribir en la salida estándar: %1</translation>
    </message>
    <message>
        <source>controlla ogni modello e lo riscrive in forma normale, come righe JSON</source>
        <translation>comprueba cada patrón y lo reescribe en forma normal, como líneas JSON</translation>
    </message>
    <message>
        <source>LINGUA</source>
        <translation>IDIOMA</translation>
    </message>
    <message>
        <source>la lingua dei segnaposto scritti (di solito quella del sistema)</source>
        <translation>el idioma de los marcadores escritos (por defecto el del sistema)</translation>
    </message>
    <message>
        <source>un modello di nomi; senza, ogni riga dello standard input</source>
        <translation>un patrón de nombres; sin ninguno, cada línea de la entrada estándar</translation>
    </message>
    <message>
        <source>Scrive una riga JSON per modello, con le chiavi pattern, ok e normal, o pattern, ok, error,
name e message; esce con 1 quando un modello non è valido.</source>
        <translation>Escribe una línea JSON por patrón, con las claves pattern, ok y normal, o pattern, ok, error,
name y message; sale con 1 cuando un patrón no es válido.</translation>
    </message>
    <message>
        <source>ogni nome di file, una tabulazione e il suo nuovo nome</source>
        <translation>cada nombre de archivo, un tabulador y su nuevo nombre</translation>
    </message>
    <message>
        <source>Nei campi, tabulazione, a capo, ritorno a capo e barra rovesciata si scrivono \t, \n, \r, \\.</source>
        <translation type="vanished">En los campos, tabulador, salto de línea, retorno de carro y barra invertida se escriben \t, \n, \r, \\.</translation>
    </message>
    <message>
        <source>le rinomine del registro, dalla più recente</source>
        <translation>los renombrados del registro, del más reciente al más antiguo</translation>
    </message>
    <message>
        <source>Scrive per ogni rinomina l&apos;identificativo, l&apos;ora d&apos;inizio (ISO 8601, UTC), lo stato
(complete, interrupted, undone o partial), il numero di file e la cartella, separati da
tabulazioni.</source>
        <translation>Escribe para cada renombrado el identificador, la hora de inicio (ISO 8601, UTC), el estado
(complete, interrupted, undone o partial), el número de archivos y la carpeta, separados por
tabuladores.</translation>
    </message>
    <message>
        <source>ci vuole --finish oppure --rollback</source>
        <translation>hace falta --finish o --rollback</translation>
    </message>
    <message>
        <source>«%1» non è l&apos;identificativo di una rinomina</source>
        <translation>«%1» no es el identificador de un renombrado</translation>
    </message>
    <message>
        <source>completa o annulla le rinomine interrotte</source>
        <translation>completa o deshace los renombrados interrumpidos</translation>
    </message>
    <message>
        <source>completa ogni rinomina interrotta: ogni file prende il nuovo nome</source>
        <translation>completa cada renombrado interrumpido: cada archivo toma su nuevo nombre</translation>
    </message>
    <message>
        <source>annulla ogni rinomina interrotta: ogni file riprende il nome di prima</source>
        <translation>deshace cada renombrado interrumpido: cada archivo recupera su nombre anterior</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>l&apos;identificativo di una rinomina interrotta; senza, tutte, dalla più vecchia</source>
        <translation>el identificador de un renombrado interrumpido; sin él, todos, del más antiguo al más reciente</translation>
    </message>
    <message>
        <source>Vuole --finish oppure --rollback. Scrive renamed o failed per ogni spostamento che fa, come
rename, e conflict con il motivo per un file che lascia com&apos;è perché esistono sia il nome
di prima sia il nuovo, o nessuno dei due. Esce con 0 se ogni rinomina interrotta è stata
sistemata per intero, 1 altrimenti.</source>
        <translation>Necesita --finish o --rollback. Escribe renamed o failed para cada movimiento que hace, como
rename, y conflict con el motivo para un archivo que deja como está porque existen tanto su
nombre anterior como el nuevo, o ninguno. Sale con 0 si cada renombrado interrumpido se ha
resuelto por completo, 1 en otro caso.</translation>
    </message>
    <message>
        <source>Scrive per ogni file ready, unchanged o conflict, il percorso, il nuovo nome (e per un
conflitto il motivo), separati da tabulazioni; poi renamed o failed (con l&apos;errore) a ogni
spostamento. Tabulazione, a capo, ritorno a capo e barra rovesciata si scrivono \t, \n,
\r, \\. Esce con 0 se nulla è fallito, 1 altrimenti, 2 per una riga di comando sbagliata.
Ogni rinomina è scritta nel registro prima di spostare il primo file (vedi history, undo,
recover).</source>
        <translation type="vanished">Escribe para cada archivo ready, unchanged o conflict, la ruta, el nuevo nombre (y para un
conflicto el motivo), separados por tabuladores; luego renamed o failed (con el error) en cada
movimiento. Tabulador, salto de línea, retorno de carro y barra invertida se escriben \t, \n,
\r, \\. Sale con 0 si nada falló, 1 en otro caso, 2 para una línea de órdenes errónea.
Cada renombrado se escribe en el registro antes de mover el primer archivo (véase history,
undo, recover).</translation>
    </message>
    <message>
        <source>nella cronologia non c&apos;è nessuna rinomina da annullare</source>
        <translation>el historial no contiene ningún renombrado que deshacer</translation>
    </message>
    <message>
        <source>riporta ai nomi di prima i file di una rinomina</source>
        <translation>devuelve sus nombres anteriores a los archivos de un renombrado</translation>
    </message>
    <message>
        <source>l&apos;identificativo della rinomina (history lo scrive); senza, l&apos;ultima rinomina completa</source>
        <translation>el identificador del renombrado (history lo escribe); sin él, el último renombrado completo</translation>
    </message>
    <message>
        <source>Scrive ready, il percorso e il nome di prima per ogni file ancora rinominato da quella
rinomina, poi renamed o failed (con l&apos;errore) a ogni spostamento, come rename. Un file
spostato nel frattempo non torna indietro e gli altri sì. Esce con 0 se ogni file è tornato
al nome di prima, 1 altrimenti o se non c&apos;è niente da annullare.</source>
        <translation>Escribe ready, la ruta y el nombre anterior para cada archivo todavía renombrado por ese
renombrado, luego renamed o failed (con el error) en cada movimiento, como rename. Un archivo
movido mientras tanto no vuelve atrás, y los demás sí. Sale con 0 si cada archivo ha vuelto
a su nombre anterior, 1 en otro caso o si no hay nada que deshacer.</translation>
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
        <translation>Escribe para cada archivo ready, unchanged o conflict, la ruta, el nuevo nombre (y para un
conflicto el motivo), separados por tabuladores, y tras cada vídeo sus archivos asociados del
mismo modo; luego renamed o failed (con el error) en cada movimiento: un vídeo y sus archivos
asociados se renombran juntos o no se renombran. Tabulador, salto de línea, retorno de carro y
barra invertida se escriben \t, \n, \r, \\. Sale con 0 si nada falló, 1 en otro caso, 2 para
una línea de órdenes errónea.
Cada renombrado se escribe en el registro antes de mover el primer archivo (véase history,
undo, recover).</translation>
    </message>
    <message>
        <source>lascia fuori i file associati a ogni video (sottotitoli, .nfo, immagini)</source>
        <translation>deja fuera los archivos asociados a cada vídeo (subtítulos, .nfo, imágenes)</translation>
    </message>
    <message>
        <source>Dopo un file che è sul disco, i suoi file associati (sottotitoli, .nfo, immagini) allo stesso
modo, uno per riga. Nei campi, tabulazione, a capo, ritorno a capo e barra rovesciata si
scrivono \t, \n, \r, \\.</source>
        <translation>Tras un archivo que está en el disco, sus archivos asociados (subtítulos, .nfo, imágenes) del
mismo modo, uno por línea. En los campos, tabulador, salto de línea, retorno de carro y barra
invertida se escriben \t, \n, \r, \\.</translation>
    </message>
    <message>
        <source>valore «%1» non valido per %2: serve un numero intero positivo</source>
        <translation>valor «%1» no válido para %2: hace falta un número entero positivo</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>usa N thread (predefinito: uno per core); con --probe, al più N ffprobe alla volta, fino a quattro</source>
        <translation>usa N hilos (predeterminado: uno por núcleo); con --probe, como mucho N ffprobe a la vez, hasta cuatro</translation>
    </message>
    <message>
        <source>con --probe, non legge né scrive la cache dei risultati di ffprobe</source>
        <translation>con --probe, no lee ni escribe la caché de los resultados de ffprobe</translation>
    </message>
    <message>
        <source>--finish e --rollback si escludono: ci vuole uno dei due</source>
        <translation>--finish y --rollback se excluyen: hace falta uno de los dos</translation>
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
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Aggiungi</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Aggiungi file o cartelle</source>
        <translation>Añadir archivos o carpetas</translation>
    </message>
    <message>
        <source>Togli</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Togli dall&apos;elenco i file selezionati, senza cancellarli</source>
        <translation>Quitar de la lista los archivos seleccionados, sin eliminarlos</translation>
    </message>
    <message>
        <source>Svuota</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Svuota l&apos;elenco, senza cancellare i file</source>
        <translation>Vaciar la lista, sin eliminar los archivos</translation>
    </message>
    <message>
        <source>Annulla rinomina</source>
        <translation>Deshacer renombrado</translation>
    </message>
    <message>
        <source>Riporta i file dell&apos;ultima rinomina al nome di prima</source>
        <translation>Devolver a los archivos del último renombrado su nombre anterior</translation>
    </message>
    <message>
        <source>Rinomina selezionati</source>
        <translation>Renombrar selección</translation>
    </message>
    <message>
        <source>Rinomina tutti</source>
        <translation>Renombrar todos</translation>
    </message>
    <message>
        <source>Dettagli</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Mostra o nascondi i dettagli del file selezionato</source>
        <translation>Mostrar u ocultar los detalles del archivo seleccionado</translation>
    </message>
    <message>
        <source>Barra degli strumenti</source>
        <translation>Barra de herramientas</translation>
    </message>
    <message>
        <source>Nessun video</source>
        <translation>No hay vídeos</translation>
    </message>
    <message>
        <source>Trascina qui i video o le cartelle che li contengono.</source>
        <translation>Arrastra aquí los vídeos o las carpetas que los contienen.</translation>
    </message>
    <message>
        <source>Aggiungi…</source>
        <translation>Añadir…</translation>
    </message>
    <message numerus="yes">
        <source>%n file</source>
        <translation>
            <numerusform>%n archivo</numerusform>
            <numerusform>%n archivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n da rinominare</source>
        <translation>
            <numerusform>%n por renombrar</numerusform>
            <numerusform>%n por renombrar</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n in conflitto</source>
        <translation>
            <numerusform>%n en conflicto</numerusform>
            <numerusform>%n en conflicto</numerusform>
        </translation>
    </message>
    <message>
        <source>Rinomina</source>
        <translation>Renombrar</translation>
    </message>
    <message>
        <source>Mostra nella cartella</source>
        <translation>Mostrar en la carpeta</translation>
    </message>
    <message>
        <source>Togli dall&apos;elenco</source>
        <translation>Quitar de la lista</translation>
    </message>
    <message>
        <source>Finché l&apos;app resta aperta puoi tornare indietro con «Annulla rinomina».</source>
        <translation>Mientras la app siga abierta, puedes volver atrás con «Deshacer renombrado».</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancelar</translation>
    </message>
    <message numerus="yes">
        <source>Rinominare %n file?</source>
        <translation>
            <numerusform>¿Renombrar %n archivo?</numerusform>
            <numerusform>¿Renombrar %n archivos?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Rinomina %n file</source>
        <translation>
            <numerusform>Renombrar %n archivo</numerusform>
            <numerusform>Renombrar %n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Dati tecnici letti con %1</source>
        <translation>Datos técnicos leídos con %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>Aggiungi file o cartelle…</source>
        <translation>Añadir archivos o carpetas…</translation>
    </message>
    <message>
        <source>Impostazioni…</source>
        <translation>Ajustes…</translation>
    </message>
    <message>
        <source>Esci</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>Annulla l&apos;aggiunta</source>
        <translation>Cancelar la adición</translation>
    </message>
    <message>
        <source>Annulla l&apos;aggiunta: l&apos;elenco resta com&apos;era</source>
        <translation>Cancelar la adición: la lista queda como estaba</translation>
    </message>
    <message numerus="yes">
        <source>Aggiunta di %n file…</source>
        <translation>
            <numerusform>Añadiendo %n archivo…</numerusform>
            <numerusform>Añadiendo %n archivos…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ricerca dei video: %n trovati</source>
        <translation>
            <numerusform>Buscando vídeos: %n encontrado</numerusform>
            <numerusform>Buscando vídeos: %n encontrados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 di %n file letti</source>
        <translation>
            <numerusform>%1 de %n archivo leído</numerusform>
            <numerusform>%1 de %n archivos leídos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>nomi saltati perché non sono UTF-8 valido: %n</source>
        <translation>
            <numerusform>%n nombre omitido porque no es UTF-8 válido</numerusform>
            <numerusform>%n nombres omitidos porque no son UTF-8 válido</numerusform>
        </translation>
    </message>
    <message>
        <source>Cronologia…</source>
        <translation>Historial…</translation>
    </message>
    <message>
        <source>Le ultime rinomine, da annullare anche dopo aver chiuso l&apos;app</source>
        <translation>Los últimos renombrados, que se pueden deshacer incluso después de cerrar la app</translation>
    </message>
</context>
<context>
    <name>FFProbe</name>
    <message>
        <source>TRAMELLO_FFPROBE indica «%1», che non è un file eseguibile.</source>
        <translation>TRAMELLO_FFPROBE indica «%1», que no es un archivo ejecutable.</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>Annulla rinomina</source>
        <translation>Deshacer renombrado</translation>
    </message>
    <message>
        <source>Completa</source>
        <translation>Completar</translation>
    </message>
    <message>
        <source>Riporta ai nomi di prima</source>
        <translation>Volver a los nombres anteriores</translation>
    </message>
    <message>
        <source>Cronologia</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Le ultime rinomine, con la più recente in cima. Una rinomina si può annullare finché i suoi file restano dove li ha lasciati; quelli spostati nel frattempo restano dove sono.</source>
        <translation>Los últimos renombrados, con el más reciente arriba. Un renombrado se puede deshacer mientras sus archivos sigan donde los dejó; los que se hayan movido mientras tanto se quedan donde están.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Operazione</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Cartella</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>Stato</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Riporta al nome di prima i file della rinomina scelta che sono ancora dove li ha lasciati</source>
        <translation>Devuelve su nombre anterior a los archivos del renombrado elegido que siguen donde los dejó</translation>
    </message>
    <message>
        <source>Dà a ogni file della rinomina interrotta il nome che doveva avere</source>
        <translation>Da a cada archivo del renombrado interrumpido el nombre que debía tener</translation>
    </message>
    <message>
        <source>Riporta ogni file della rinomina interrotta al nome che aveva prima</source>
        <translation>Devuelve a cada archivo del renombrado interrumpido el nombre que tenía antes</translation>
    </message>
    <message>
        <source>Interrotta</source>
        <translation>Interrumpido</translation>
    </message>
    <message>
        <source>Annullata</source>
        <translation>Deshecho</translation>
    </message>
    <message>
        <source>In parte</source>
        <translation>En parte</translation>
    </message>
    <message>
        <source>Annullamento</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Rinomina</source>
        <translation>Renombrado</translation>
    </message>
    <message>
        <source>In corso</source>
        <translation>En curso</translation>
    </message>
</context>
<context>
    <name>InspectorView</name>
    <message>
        <source>Dal nome del file</source>
        <translation>Del nombre del archivo</translation>
    </message>
    <message>
        <source>Letto dal file con ffprobe</source>
        <translation>Leído del archivo con ffprobe</translation>
    </message>
    <message>
        <source>Scritto a mano</source>
        <translation>Escrito a mano</translation>
    </message>
    <message>
        <source>Nessun file selezionato</source>
        <translation>Ningún archivo seleccionado</translation>
    </message>
    <message>
        <source>Seleziona un file per vedere e correggere ciò che è stato rilevato, o più file per correggerli insieme.</source>
        <translation>Selecciona un archivo para ver y corregir lo que se ha detectado, o varios archivos para corregirlos a la vez.</translation>
    </message>
    <message>
        <source>Nome del file</source>
        <translation>Nombre del archivo</translation>
    </message>
    <message>
        <source>Nuovo nome</source>
        <translation>Nombre nuevo</translation>
    </message>
    <message>
        <source>Dati tecnici</source>
        <translation>Datos técnicos</translation>
    </message>
    <message>
        <source>Problema</source>
        <translation>Problema</translation>
    </message>
    <message>
        <source>File selezionati</source>
        <translation>Archivos seleccionados</translation>
    </message>
    <message>
        <source>Ciò che scrivi in un campo vale per tutti i file selezionati.</source>
        <translation>Lo que escribas en un campo se aplica a todos los archivos seleccionados.</translation>
    </message>
    <message>
        <source>Ripristina i valori rilevati</source>
        <translation>Restaurar los valores detectados</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Informazioni</source>
        <translation>Información</translation>
    </message>
    <message numerus="yes">
        <source>%n file selezionati</source>
        <translation>
            <numerusform>%n archivo seleccionado</numerusform>
            <numerusform>%n archivos seleccionados</numerusform>
        </translation>
    </message>
    <message>
        <source>Solo dal nome: ffprobe non è installato</source>
        <translation>Solo del nombre: ffprobe no está instalado</translation>
    </message>
    <message>
        <source>Lettura del file in corso…</source>
        <translation>Leyendo el archivo…</translation>
    </message>
    <message>
        <source>Dati tecnici letti dal file</source>
        <translation>Datos técnicos leídos del archivo</translation>
    </message>
    <message>
        <source>Solo dal nome. %1</source>
        <translation>Solo del nombre. %1</translation>
    </message>
    <message>
        <source>Valori diversi</source>
        <translation>Varios valores</translation>
    </message>
    <message>
        <source>Nessuna origine</source>
        <translation>Sin origen</translation>
    </message>
    <message>
        <source>File associati</source>
        <translation>Archivos asociados</translation>
    </message>
</context>
<context>
    <name>ItemTableModel</name>
    <message>
        <source>Stato</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Nome attuale</source>
        <translation>Nombre actual</translation>
    </message>
    <message>
        <source>Nuovo nome</source>
        <translation>Nombre nuevo</translation>
    </message>
    <message numerus="yes">
        <source>%1, con %n file associati</source>
        <translation>
            <numerusform>%1, con %n archivo asociado</numerusform>
            <numerusform>%1, con %n archivos asociados</numerusform>
        </translation>
    </message>
    <message>
        <source>File associati:</source>
        <translation>Archivos asociados:</translation>
    </message>
</context>
<context>
    <name>LaunchArguments</name>
    <message>
        <source>tramello [OPZIONE...] [PERCORSO...]</source>
        <translation>tramello [OPCIÓN...] [RUTA...]</translation>
    </message>
    <message>
        <source>Uso: %1</source>
        <translation>Uso: %1</translation>
    </message>
    <message>
        <source>Apre Tramello con i file e le cartelle indicati; se Tramello è già aperto, li aggiunge alla
sua finestra.

Opzioni:
  -h, --help     mostra questo aiuto ed esce
      --version  mostra la versione ed esce
      --         ciò che segue è un percorso, anche se comincia con «-»

Valgono anche le opzioni di Qt, come -style NOME. «man tramello» descrive tutto.</source>
        <translation>Abre Tramello con los archivos y carpetas indicados; si Tramello ya está abierto, los añade a
su ventana.

Opciones:
  -h, --help     muestra esta ayuda y sale
      --version  muestra la versión y sale
      --         lo que sigue es una ruta, aunque empiece por «-»

También valen las opciones de Qt, como -style NOMBRE. «man tramello» lo describe todo.</translation>
    </message>
    <message>
        <source>non è stato possibile scrivere sullo standard output</source>
        <translation>no se pudo escribir en la salida estándar</translation>
    </message>
    <message>
        <source>opzione sconosciuta «%1»; uso: %2</source>
        <translation>opción desconocida «%1»; uso: %2</translation>
    </message>
    <message>
        <source>«%1» non è UTF-8 valido: non viene aperto</source>
        <translation>«%1» no es UTF-8 válido: no se abre</translation>
    </message>
</context>
<context>
    <name>MediaField</name>
    <message>
        <source>Titolo</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Titolo del film o della serie, dal nome del file. Es. Il Faro-Fantasma</source>
        <translation>Título de la película o la serie, del nombre del archivo. Ej.: Il Faro-Fantasma</translation>
    </message>
    <message>
        <source>Anno</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Anno di uscita, dal nome del file. Es. 2011</source>
        <translation>Año de estreno, del nombre del archivo. Ej.: 2011</translation>
    </message>
    <message>
        <source>Stagione</source>
        <translation>Temporada</translation>
    </message>
    <message>
        <source>Numero di stagione su due cifre. Es. 01</source>
        <translation>Número de temporada con dos cifras. Ej.: 01</translation>
    </message>
    <message>
        <source>Episodio</source>
        <translation>Episodio</translation>
    </message>
    <message>
        <source>Numero di episodio su due cifre. Es. 03</source>
        <translation>Número de episodio con dos cifras. Ej.: 03</translation>
    </message>
    <message>
        <source>Titolo dell&apos;episodio</source>
        <translation>Título del episodio</translation>
    </message>
    <message>
        <source>Titolo dell&apos;episodio, dal nome del file o dai suoi metadati. Es. La notte del faro</source>
        <translation>Título del episodio, del nombre del archivo o de sus metadatos. Ej.: La notte del faro</translation>
    </message>
    <message>
        <source>Risoluzione</source>
        <translation>Resolución</translation>
    </message>
    <message>
        <source>Risoluzione verticale. Es. 2160p, 1080p</source>
        <translation>Resolución vertical. Ej.: 2160p, 1080p</translation>
    </message>
    <message>
        <source>Sorgente</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Da dove viene il video. Es. BDRip, WEB-DL, BluRay</source>
        <translation>De dónde viene el vídeo. Ej.: BDRip, WEB-DL, BluRay</translation>
    </message>
    <message>
        <source>HDR</source>
        <translation>HDR</translation>
    </message>
    <message>
        <source>Formato HDR, se c&apos;è. Es. HDR, HDR10+, DV</source>
        <translation>Formato HDR, si lo hay. Ej.: HDR, HDR10+, DV</translation>
    </message>
    <message>
        <source>Codec video</source>
        <translation>Códec de vídeo</translation>
    </message>
    <message>
        <source>Codec video. Es. x265, H264, AV1</source>
        <translation>Códec de vídeo. Ej.: x265, H264, AV1</translation>
    </message>
    <message>
        <source>Profondità colore</source>
        <translation>Profundidad de color</translation>
    </message>
    <message>
        <source>Profondità colore, se indicata. Es. 10bit</source>
        <translation>Profundidad de color, si se indica. Ej.: 10bit</translation>
    </message>
    <message>
        <source>Codec audio</source>
        <translation>Códec de audio</translation>
    </message>
    <message>
        <source>Codec della traccia audio principale. Es. AC3, DTS-HD MA</source>
        <translation>Códec de la pista de audio principal. Ej.: AC3, DTS-HD MA</translation>
    </message>
    <message>
        <source>Canali audio</source>
        <translation>Canales de audio</translation>
    </message>
    <message>
        <source>Canali della traccia audio principale. Es. 5.1</source>
        <translation>Canales de la pista de audio principal. Ej.: 5.1</translation>
    </message>
    <message>
        <source>Prima lingua</source>
        <translation>Primer idioma</translation>
    </message>
    <message>
        <source>Lingua della prima traccia audio. Es. ita</source>
        <translation>Idioma de la primera pista de audio. Ej.: spa</translation>
    </message>
    <message>
        <source>Lingue audio</source>
        <translation>Idiomas de audio</translation>
    </message>
    <message>
        <source>Lingue di tutte le tracce audio. Es. ita eng</source>
        <translation>Idiomas de todas las pistas de audio. Ej.: spa eng</translation>
    </message>
    <message>
        <source>Sottotitoli</source>
        <translation>Subtítulos</translation>
    </message>
    <message>
        <source>Lingue dei sottotitoli. Es. ita eng</source>
        <translation>Idiomas de los subtítulos. Ej.: spa eng</translation>
    </message>
    <message>
        <source>Edizione</source>
        <translation>Edición</translation>
    </message>
    <message>
        <source>Edizione particolare. Es. Extended, Remastered</source>
        <translation>Edición especial. Ej.: Extended, Remastered</translation>
    </message>
    <message>
        <source>Gruppo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Gruppo che ha pubblicato il file. Es. backup</source>
        <translation>Grupo que publicó el archivo. Ej.: backup</translation>
    </message>
    <message>
        <source>Nome originale</source>
        <translation>Nombre original</translation>
    </message>
    <message>
        <source>Nome attuale del file, senza estensione</source>
        <translation>Nombre actual del archivo, sin extensión</translation>
    </message>
</context>
<context>
    <name>MediaInfo</name>
    <message>
        <source>Non è un anno: scrivi solo cifre, per esempio 2011. Così il nuovo nome resta senza anno.</source>
        <translation>No es un año: escribe solo cifras, por ejemplo 2011. Tal como está, el nombre nuevo queda sin año.</translation>
    </message>
    <message>
        <source>Non è un numero di stagione: scrivi solo cifre, per esempio 1. Così il nuovo nome resta senza stagione.</source>
        <translation>No es un número de temporada: escribe solo cifras, por ejemplo 1. Tal como está, el nombre nuevo queda sin temporada.</translation>
    </message>
    <message>
        <source>Non è un numero di episodio: scrivi solo cifre, per esempio 3. Così il nuovo nome resta senza episodio.</source>
        <translation>No es un número de episodio: escribe solo cifras, por ejemplo 3. Tal como está, el nombre nuevo queda sin episodio.</translation>
    </message>
</context>
<context>
    <name>ProbeBanner</name>
    <message>
        <source>ffprobe non è installato</source>
        <translation>ffprobe no está instalado</translation>
    </message>
    <message>
        <source>Codec, risoluzione, HDR e lingue vengono letti solo dal nome del file. Per leggerli dal video installa FFmpeg dal Terminale: %1</source>
        <translation>Los códecs, la resolución, el HDR y los idiomas solo se leen del nombre del archivo. Para leerlos del vídeo, instala FFmpeg desde la Terminal: %1</translation>
    </message>
    <message>
        <source>Copia il comando</source>
        <translation>Copiar el comando</translation>
    </message>
    <message>
        <source>Riprova</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>ffprobe non è utilizzabile</source>
        <translation>ffprobe no se puede usar</translation>
    </message>
    <message>
        <source>Codec, risoluzione, HDR e lingue vengono letti solo dal nome del file. Per leggerli dal video installa FFmpeg con il gestore di pacchetti del sistema.</source>
        <translation>Los códecs, la resolución, el HDR y los idiomas solo se leen del nombre del archivo. Para leerlos del vídeo, instala FFmpeg con el gestor de paquetes del sistema.</translation>
    </message>
</context>
<context>
    <name>ProbeError</name>
    <message>
        <source>ffprobe non è riuscito a leggere il file (codice %1).</source>
        <translation>ffprobe no ha podido leer el archivo (código %1).</translation>
    </message>
    <message>
        <source>La risposta di ffprobe non è leggibile.</source>
        <translation>La respuesta de ffprobe no se puede leer.</translation>
    </message>
    <message numerus="yes">
        <source>ffprobe non ha risposto entro %n secondi.</source>
        <translation>
            <numerusform>ffprobe no ha respondido en %n segundo.</numerusform>
            <numerusform>ffprobe no ha respondido en %n segundos.</numerusform>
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
        <translation>Se ha interrumpido un renombrado</translation>
    </message>
    <message numerus="yes">
        <source>La rinomina di %n file iniziata il %1 in «%2» non è arrivata alla fine: Tramello è stato chiuso o il computer si è spento. Puoi completarla, così ogni file prende il nuovo nome, o riportare ogni file al nome che aveva prima.</source>
        <translation>
            <numerusform>El renombrado de %n archivo iniciado el %1 en «%2» no ha llegado al final: Tramello se cerró o el ordenador se apagó. Puedes completarlo, para que el archivo tome su nuevo nombre, o devolver al archivo el nombre que tenía antes.</numerusform>
            <numerusform>El renombrado de %n archivos iniciado el %1 en «%2» no ha llegado al final: Tramello se cerró o el ordenador se apagó. Puedes completarlo, para que cada archivo tome su nuevo nombre, o devolver a cada archivo el nombre que tenía antes.</numerusform>
        </translation>
    </message>
    <message>
        <source>Completa</source>
        <translation>Completar</translation>
    </message>
    <message>
        <source>Riporta ai nomi di prima</source>
        <translation>Volver a los nombres anteriores</translation>
    </message>
    <message>
        <source>Più tardi</source>
        <translation>Más tarde</translation>
    </message>
</context>
<context>
    <name>RenameBatch</name>
    <message>
        <source>Ha ripreso il nome di prima perché «%1» non è stato rinominato.</source>
        <translation>Ha vuelto a su nombre anterior porque «%1» no se ha renombrado.</translation>
    </message>
    <message>
        <source>Non è stato rinominato perché «%1» non è stato rinominato.</source>
        <translation>No se ha renombrado porque «%1» no se ha renombrado.</translation>
    </message>
</context>
<context>
    <name>RenameError</name>
    <message>
        <source>Esiste già un file che si chiama «%1».</source>
        <translation>Ya existe un archivo llamado «%1».</translation>
    </message>
</context>
<context>
    <name>RenameGroup</name>
    <message>
        <source>Il file associato «%1» non si è potuto rinominare, perciò il video e i suoi file associati hanno tenuto il nome di prima. %2</source>
        <translation>No se ha podido renombrar el archivo asociado «%1», así que el vídeo y sus archivos asociados han conservado el nombre anterior. %2</translation>
    </message>
    <message>
        <source>Il file associato «%1» non si è potuto rinominare. %2 Non è stato possibile riportare al nome di prima: %3.</source>
        <translation>No se ha podido renombrar el archivo asociado «%1». %2 No se ha podido devolver el nombre anterior a: %3.</translation>
    </message>
    <message>
        <source>Il video «%1» non si è potuto rinominare, perciò i suoi file associati hanno tenuto il nome di prima.</source>
        <translation type="vanished">No se ha podido renombrar el vídeo «%1», así que sus archivos asociados han conservado el nombre anterior.</translation>
    </message>
</context>
<context>
    <name>RenameHistory</name>
    <message>
        <source>Nella cronologia non c&apos;è una rinomina con l&apos;identificativo %1.</source>
        <translation>El historial no contiene ningún renombrado con el identificador %1.</translation>
    </message>
    <message>
        <source>La rinomina %1 è ancora in corso.</source>
        <translation>El renombrado %1 sigue en curso.</translation>
    </message>
    <message>
        <source>La rinomina %1 è stata interrotta: prima va completata o riportata ai nomi di prima.</source>
        <translation>El renombrado %1 se ha interrumpido: primero hay que completarlo o volver a los nombres anteriores.</translation>
    </message>
    <message>
        <source>La rinomina %1 non si può più leggere dalla cronologia.</source>
        <translation>El renombrado %1 ya no se puede leer del historial.</translation>
    </message>
    <message>
        <source>Della rinomina %1 non c&apos;è più niente da annullare.</source>
        <translation>No queda nada por deshacer del renombrado %1.</translation>
    </message>
</context>
<context>
    <name>RenameJournal</name>
    <message>
        <source>Tramello non può scrivere il registro delle rinomine (%1), quindi non ha rinominato nessun file.</source>
        <translation>Tramello no puede escribir el registro de renombrados (%1), así que no ha renombrado ningún archivo.</translation>
    </message>
</context>
<context>
    <name>RenamePlanner</name>
    <message>
        <source>Un altro file dell&apos;elenco prenderebbe lo stesso nome</source>
        <translation>Otro archivo de la lista recibiría el mismo nombre</translation>
    </message>
    <message>
        <source>Nella cartella c&apos;è già un file con questo nome</source>
        <translation>Ya hay un archivo con este nombre en la carpeta</translation>
    </message>
    <message>
        <source>Il nuovo nome sarebbe più lungo di 255 byte</source>
        <translation>El nuevo nombre superaría los 255 bytes</translation>
    </message>
    <message>
        <source>Il file associato «%1» prenderebbe lo stesso nome di un altro file dell&apos;elenco</source>
        <translation>El archivo asociado «%1» recibiría el mismo nombre que otro archivo de la lista</translation>
    </message>
    <message>
        <source>Nella cartella c&apos;è già un file con il nuovo nome del file associato «%1»</source>
        <translation>La carpeta ya tiene un archivo con el nuevo nombre del archivo asociado «%1»</translation>
    </message>
    <message>
        <source>Il nuovo nome del file associato «%1» sarebbe più lungo di 255 byte</source>
        <translation>El nuevo nombre del archivo asociado «%1» superaría los 255 bytes</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Impostazioni</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Lingua</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Lingua del sistema</source>
        <translation>Idioma del sistema</translation>
    </message>
    <message>
        <source>La nuova lingua vale dal prossimo avvio dell&apos;app. Riavviando ora, l&apos;elenco dei file si svuota.</source>
        <translation>El nuevo idioma se aplicará la próxima vez que se abra la app. Si reinicias ahora, la lista de archivos se vaciará.</translation>
    </message>
    <message>
        <source>Riavvia ora</source>
        <translation>Reiniciar ahora</translation>
    </message>
    <message>
        <source>Rinomina anche i file associati (sottotitoli, .nfo, immagini)</source>
        <translation>Renombrar también los archivos asociados (subtítulos, .nfo, imágenes)</translation>
    </message>
</context>
<context>
    <name>StatusLines</name>
    <message>
        <source>la rinomina %1 del %2 è stata interrotta: «tramello-cli recover --finish» la completa, «tramello-cli recover --rollback» riporta i suoi file ai nomi di prima</source>
        <translation>el renombrado %1 del %2 se ha interrumpido: «tramello-cli recover --finish» lo completa, «tramello-cli recover --rollback» devuelve a sus archivos sus nombres anteriores</translation>
    </message>
</context>
<context>
    <name>StatusView</name>
    <message>
        <source>In conflitto</source>
        <translation>En conflicto</translation>
    </message>
    <message>
        <source>Da rinominare</source>
        <translation>Por renombrar</translation>
    </message>
    <message>
        <source>Rinominato</source>
        <translation>Renombrado</translation>
    </message>
    <message>
        <source>Già a posto</source>
        <translation>Ya correcto</translation>
    </message>
    <message>
        <source>Lettura del file in corso</source>
        <translation>Leyendo el archivo</translation>
    </message>
    <message>
        <source>Non trovato</source>
        <translation>No encontrado</translation>
    </message>
    <message>
        <source>In calcolo…</source>
        <translation>Calculando…</translation>
    </message>
</context>
<context>
    <name>TemplateBar</name>
    <message>
        <source>spazio</source>
        <translation>espacio</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Plantilla</translation>
    </message>
    <message>
        <source>Gestisci</source>
        <translation>Gestionar</translation>
    </message>
    <message>
        <source>Nuovo template</source>
        <translation>Nueva plantilla</translation>
    </message>
    <message>
        <source>Duplica</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Rinomina…</source>
        <translation>Renombrar…</translation>
    </message>
    <message>
        <source>Aggiungi di nuovo i modelli iniziali</source>
        <translation>Volver a añadir las plantillas iniciales</translation>
    </message>
    <message>
        <source>Elimina</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Modifica del template</source>
        <translation>Modo de edición</translation>
    </message>
    <message>
        <source>A blocchi le sezioni si tolgono, si spostano e si modificano intere. Il testo è lo stesso template, scritto per esteso.</source>
        <translation>En bloques, las secciones se quitan, se mueven y se editan enteras. El texto es la misma plantilla, escrita completa.</translation>
    </message>
    <message>
        <source>Blocchi</source>
        <translation>Bloques</translation>
    </message>
    <message>
        <source>Testo</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>&lt;facoltativo&gt;</source>
        <translation>&lt;opcional&gt;</translation>
    </message>
    <message>
        <source>Blocco facoltativo: quello che sta fra &lt; e &gt; sparisce se un suo segnaposto è vuoto. Seleziona un pezzo del template e premi qui.</source>
        <translation>Bloque opcional: lo que está entre &lt; y &gt; desaparece si uno de sus marcadores está vacío. Selecciona una parte de la plantilla y haz clic aquí.</translation>
    </message>
    <message>
        <source>Separatore</source>
        <translation>Separador</translation>
    </message>
    <message>
        <source>Prende il posto degli spazi dentro i valori: «Faro Fantasma» diventa Faro_Fantasma</source>
        <translation>Sustituye los espacios dentro de los valores: «Faro Fantasma» pasa a ser Faro_Fantasma</translation>
    </message>
    <message>
        <source>Titolo senza punteggiatura</source>
        <translation>Título sin puntuación</translation>
    </message>
    <message>
        <source>«Faro-Fantasma» diventa Faro Fantasma, «Nobody&apos;s Home» diventa Nobodys Home</source>
        <translation>«Faro-Fantasma» pasa a ser Faro Fantasma, «Nobody&apos;s Home» pasa a ser Nobodys Home</translation>
    </message>
    <message>
        <source>Estensione minuscola</source>
        <translation>Extensión en minúsculas</translation>
    </message>
    <message>
        <source>Rinomina il template</source>
        <translation>Renombrar la plantilla</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Rinomina</source>
        <translation>Renombrar</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>TemplateError</name>
    <message>
        <source>Il template è vuoto.</source>
        <translation>La plantilla está vacía.</translation>
    </message>
    <message>
        <source>Manca la graffa di chiusura } di un segnaposto.</source>
        <translation>Falta la llave de cierre } de un marcador.</translation>
    </message>
    <message>
        <source>C&apos;è una graffa } senza la sua {.</source>
        <translation>Hay una llave } sin su {.</translation>
    </message>
    <message>
        <source>Manca la chiusura &gt; di un blocco facoltativo.</source>
        <translation>Falta el &gt; de cierre de un bloque opcional.</translation>
    </message>
    <message>
        <source>C&apos;è un &gt; senza il suo &lt;.</source>
        <translation>Hay un &gt; sin su &lt;.</translation>
    </message>
    <message>
        <source>Segnaposto sconosciuto: {%1}.</source>
        <translation>Marcador desconocido: {%1}.</translation>
    </message>
    <message>
        <source>Trasformazione sconosciuta: «%1». Quelle disponibili sono %2.</source>
        <translation>Transformación desconocida: «%1». Las disponibles son %2.</translation>
    </message>
    <message>
        <source>Il template ha troppi blocchi facoltativi uno dentro l&apos;altro (al massimo %1).</source>
        <translation>La plantilla tiene demasiados bloques opcionales anidados (%1 como máximo).</translation>
    </message>
</context>
</TS>
