<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="it">
<context>
    <name>AppDelegate</name>
    <message>
        <source>Non è stato possibile aprire un gestore di file per mostrare «%1».</source>
        <translation>Impossible d&apos;ouvrir un gestionnaire de fichiers pour afficher «&#xa0;%1&#xa0;».</translation>
    </message>
</context>
<context>
    <name>AppModel</name>
    <message>
        <source>ffprobe non è ancora installato. Dal Terminale: %1</source>
        <translation>ffprobe n&apos;est pas encore installé. Depuis le Terminal&#xa0;: %1</translation>
    </message>
    <message>
        <source>Scegli i video da rinominare, o le cartelle che li contengono</source>
        <translation>Choisissez les vidéos à renommer, ou les dossiers qui les contiennent</translation>
    </message>
    <message>
        <source>Aggiungi</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>«%1» non è stato rinominato. %2</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;a pas été renommé. %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file non sono stati rinominati. Il motivo di ciascuno è nei Dettagli.</source>
        <translation>
            <numerusform>%n fichier n&apos;a pas été renommé. La raison figure dans les Détails.</numerusform>
            <numerusform>%n fichiers n&apos;ont pas été renommés. La raison de chacun figure dans les Détails.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Non è stato possibile ripristinare %n file: forse sono stati spostati o rinominati nel frattempo.</source>
        <translation>
            <numerusform>Impossible de restaurer %n fichier&#xa0;: il a peut-être été déplacé ou renommé entre-temps.</numerusform>
            <numerusform>Impossible de restaurer %n fichiers&#xa0;: ils ont peut-être été déplacés ou renommés entre-temps.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nuovo template</source>
        <translation>Nouveau modèle</translation>
    </message>
    <message>
        <source>Copia di %1</source>
        <translation>Copie de %1</translation>
    </message>
    <message>
        <source>File bloccato</source>
        <translation>Fichier verrouillé</translation>
    </message>
    <message>
        <source>Non rinominato</source>
        <translation>Non renommé</translation>
    </message>
    <message>
        <source>Il file è bloccato: ha l&apos;attributo immutabile. Toglilo con «sudo chattr -i» e riprova.</source>
        <translation>Le fichier est verrouillé&#xa0;: il a l&apos;attribut immuable. Retirez-le avec «&#xa0;sudo chattr -i&#xa0;» et réessayez.</translation>
    </message>
    <message>
        <source>Il file è bloccato. Togli la spunta da «Bloccato» in Ottieni informazioni del Finder e riprova.</source>
        <translation>Le fichier est verrouillé. Décochez «&#xa0;Verrouillé&#xa0;» dans la fenêtre Lire les informations du Finder et réessayez.</translation>
    </message>
    <message>
        <source>Il file non è più qui: è stato spostato, rinominato o cancellato fuori da Tramello.</source>
        <translation>Le fichier n&apos;est plus ici&#xa0;: il a été déplacé, renommé ou supprimé en dehors de Tramello.</translation>
    </message>
    <message>
        <source>ffprobe non è ancora installato. Installa FFmpeg con il gestore di pacchetti del sistema.</source>
        <translation>ffprobe n&apos;est pas encore installé. Installez FFmpeg avec le gestionnaire de paquets du système.</translation>
    </message>
    <message>
        <source>Il recupero è stato interrotto: la rinomina resta da completare o da riportare ai nomi di prima.</source>
        <translation>La récupération a été interrompue&#xa0;: le renommage reste à terminer ou à ramener aux noms d&apos;avant.</translation>
    </message>
    <message numerus="yes">
        <source>e altri %n.</source>
        <translation>
            <numerusform>et %n autre.</numerusform>
            <numerusform>et %n autres.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file della rinomina interrotta non sono stati sistemati:</source>
        <translation>
            <numerusform>%n fichier du renommage interrompu n&apos;a pas été réglé&#xa0;:</numerusform>
            <numerusform>%n fichiers du renommage interrompu n&apos;ont pas été réglés&#xa0;:</numerusform>
        </translation>
    </message>
    <message>
        <source>La rinomina interrotta è stata completata: ogni file ha il nuovo nome.</source>
        <translation>Le renommage interrompu a été terminé&#xa0;: chaque fichier a son nouveau nom.</translation>
    </message>
    <message>
        <source>La rinomina interrotta è stata annullata: ogni file ha di nuovo il nome di prima.</source>
        <translation>Le renommage interrompu a été annulé&#xa0;: chaque fichier a retrouvé son nom d&apos;avant.</translation>
    </message>
</context>
<context>
    <name>BatchProgress</name>
    <message>
        <source>Annulla</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Tramello</source>
        <translation>Tramello</translation>
    </message>
    <message>
        <source>Interruzione dopo il file in corso…</source>
        <translation>Arrêt après le fichier en cours…</translation>
    </message>
    <message>
        <source>Rinomina dei file: %1 di %2</source>
        <translation>Renommage des fichiers&#xa0;: %1 sur %2</translation>
    </message>
    <message>
        <source>Ritorno ai nomi di prima: %1 di %2</source>
        <translation>Retour aux noms d&apos;avant&#xa0;: %1 sur %2</translation>
    </message>
    <message>
        <source>Recupero della rinomina interrotta: %1 di %2</source>
        <translation>Récupération du renommage interrompu&#xa0;: %1 sur %2</translation>
    </message>
</context>
<context>
    <name>BatchRecovery</name>
    <message>
        <source>Non c&apos;è né «%1» né «%2»: il file è stato spostato o cancellato nel frattempo, quindi è stato lasciato com&apos;è.</source>
        <translation>Ni «&#xa0;%1&#xa0;» ni «&#xa0;%2&#xa0;» n&apos;existent&#xa0;: le fichier a été déplacé ou supprimé entre-temps, il a donc été laissé tel quel.</translation>
    </message>
    <message>
        <source>Ci sono sia «%1» sia «%2»: non si può sapere quale sia il file della rinomina, quindi sono stati lasciati com&apos;è.</source>
        <translation>«&#xa0;%1&#xa0;» et «&#xa0;%2&#xa0;» existent tous les deux&#xa0;: impossible de savoir lequel est le fichier renommé, ils ont donc été laissés tels quels.</translation>
    </message>
    <message>
        <source>Il file ha ancora due nomi.</source>
        <translation>Le fichier a encore deux noms.</translation>
    </message>
    <message>
        <source>Nella cronologia non c&apos;è una rinomina interrotta con l&apos;identificativo %1.</source>
        <translation>L&apos;historique ne contient aucun renommage interrompu avec l&apos;identifiant %1.</translation>
    </message>
    <message>
        <source>La rinomina %1 non è stata interrotta: non c&apos;è niente da recuperare.</source>
        <translation>Le renommage %1 n&apos;a pas été interrompu&#xa0;: il n&apos;y a rien à récupérer.</translation>
    </message>
    <message>
        <source>La rinomina %1 è ancora in corso.</source>
        <translation>Le renommage %1 est encore en cours.</translation>
    </message>
</context>
<context>
    <name>BlockChip</name>
    <message>
        <source>Togli questa sezione</source>
        <translation>Retirer cette section</translation>
    </message>
    <message>
        <source>blocco libero</source>
        <translation>bloc libre</translation>
    </message>
    <message>
        <source>Togli %1</source>
        <translation>Retirer %1</translation>
    </message>
    <message>
        <source>Testo «%1»</source>
        <translation>Texte «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Testo fisso: fai clic per cambiarlo</source>
        <translation>Texte fixe&#xa0;: cliquez pour le modifier</translation>
    </message>
    <message>
        <source>Sezione %1</source>
        <translation>Section %1</translation>
    </message>
    <message>
        <source>Fai clic per le opzioni, trascina per spostare</source>
        <translation>Cliquez pour les options, faites glisser pour déplacer</translation>
    </message>
</context>
<context>
    <name>BlockEditor</name>
    <message>
        <source>I blocchi tornano disponibili quando l&apos;errore del template è corretto.</source>
        <translation>Les blocs redeviennent disponibles une fois l&apos;erreur du modèle corrigée.</translation>
    </message>
    <message>
        <source>Mostra il testo</source>
        <translation>Afficher le texte</translation>
    </message>
    <message>
        <source>Blocchi del template</source>
        <translation>Blocs du modèle</translation>
    </message>
    <message>
        <source>Aggiungi un valore con i pulsanti qui sotto.</source>
        <translation>Ajoutez une valeur avec les boutons ci-dessous.</translation>
    </message>
    <message>
        <source>Aggiungi</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Aggiungi %1</source>
        <translation>Ajouter %1</translation>
    </message>
    <message>
        <source>Aggiunge in fondo.</source>
        <translation>S&apos;ajoute à la fin.</translation>
    </message>
    <message>
        <source>testo</source>
        <translation>texte</translation>
    </message>
    <message>
        <source>Aggiungi un testo fisso</source>
        <translation>Ajouter un texte fixe</translation>
    </message>
    <message>
        <source>Testo fisso, scritto così com&apos;è</source>
        <translation>Texte fixe, écrit tel quel</translation>
    </message>
    <message>
        <source>blocco libero</source>
        <translation>bloc libre</translation>
    </message>
    <message>
        <source>Aggiungi un blocco libero</source>
        <translation>Ajouter un bloc libre</translation>
    </message>
    <message>
        <source>Più valori che stanno insieme, come S{stagione}E{episodio}: sparisce se ne manca uno</source>
        <translation>Plusieurs valeurs qui vont ensemble, comme S{saison}E{épisode}&#xa0;: disparaît s&apos;il en manque une</translation>
    </message>
    <message>
        <source>Opzioni del blocco</source>
        <translation>Options du bloc</translation>
    </message>
</context>
<context>
    <name>BlockOptions</name>
    <message>
        <source>Togli</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Testo</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Valore</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Prima</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>Dopo</source>
        <translation>Après</translation>
    </message>
    <message>
        <source>Scrittura</source>
        <translation>Casse</translation>
    </message>
    <message>
        <source>Com&apos;è</source>
        <translation>Telle quelle</translation>
    </message>
    <message>
        <source>MAIUSCOLO</source>
        <translation>MAJUSCULES</translation>
    </message>
    <message>
        <source>minuscolo</source>
        <translation>minuscules</translation>
    </message>
    <message>
        <source>Iniziali Maiuscole</source>
        <translation>Initiales En Majuscules</translation>
    </message>
    <message>
        <source>Contenuto</source>
        <translation>Contenu</translation>
    </message>
    <message>
        <source>Sposta verso l&apos;inizio</source>
        <translation>Déplacer vers le début</translation>
    </message>
    <message>
        <source>Sposta verso la fine</source>
        <translation>Déplacer vers la fin</translation>
    </message>
    <message>
        <source>Si scrive così com&apos;è fra una sezione e l&apos;altra.</source>
        <translation>S&apos;écrit tel quel entre deux sections.</translation>
    </message>
    <message>
        <source>Il testo prima e dopo sparisce insieme al valore, quando manca.</source>
        <translation>Le texte avant et après disparaît avec la valeur quand elle manque.</translation>
    </message>
    <message>
        <source>Si scrive come un template, per esempio S{stagione}E{episodio}. Sparisce per intero se manca uno dei suoi valori.</source>
        <translation>S&apos;écrit comme un modèle, par exemple S{saison}E{épisode}. Disparaît entièrement s&apos;il manque l&apos;une de ses valeurs.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>mostra questo aiuto ed esce</source>
        <translation>affiche cette aide et quitte</translation>
    </message>
    <message>
        <source>mostra la versione ed esce</source>
        <translation>affiche la version et quitte</translation>
    </message>
    <message>
        <source>«%1» non è UTF-8 valido</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas de l’UTF-8 valide</translation>
    </message>
    <message>
        <source>opzione sconosciuta «%1»</source>
        <translation>option inconnue «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>%1 compare più di una volta</source>
        <translation>%1 est donnée plus d’une fois</translation>
    </message>
    <message>
        <source>%1 non vuole un valore</source>
        <translation>%1 ne prend pas de valeur</translation>
    </message>
    <message>
        <source>%1 vuole un valore</source>
        <translation>%1 demande une valeur</translation>
    </message>
    <message>
        <source>%1 vuole un valore; un valore che comincia con «-» si scrive %1=%2</source>
        <translation>%1 demande une valeur&#xa0;; une valeur qui commence par «&#xa0;-&#xa0;» s’écrit %1=%2</translation>
    </message>
    <message>
        <source>%1; uso: %2</source>
        <translation>%1&#xa0;; utilisation&#xa0;: %2</translation>
    </message>
    <message>
        <source>COMANDO [OPZIONE...] [OPERANDO...]</source>
        <translation>COMMANDE [OPTION...] [OPÉRANDE...]</translation>
    </message>
    <message>
        <source>[OPZIONE...]</source>
        <translation>[OPTION...]</translation>
    </message>
    <message>
        <source>Uso: %1</source>
        <translation>Utilisation&#xa0;: %1</translation>
    </message>
    <message>
        <source>Opzioni:</source>
        <translation>Options&#xa0;:</translation>
    </message>
    <message>
        <source>Operandi:</source>
        <translation>Opérandes&#xa0;:</translation>
    </message>
    <message>
        <source>Legge i nomi dei file video e li rinomina con un modello, senza finestra.</source>
        <translation>Lit les noms des fichiers vidéo et les renomme selon un modèle, sans fenêtre.</translation>
    </message>
    <message>
        <source>Comandi:</source>
        <translation>Commandes&#xa0;:</translation>
    </message>
    <message>
        <source>«%1 COMANDO --help» mostra le opzioni di un comando; «man %1» descrive tutto.</source>
        <translation>«&#xa0;%1 COMMANDE --help&#xa0;» affiche les options d’une commande&#xa0;; «&#xa0;man %1&#xa0;» décrit tout.</translation>
    </message>
    <message>
        <source>manca %1</source>
        <translation>%1 manque</translation>
    </message>
    <message>
        <source>valore «%1» non valido per %2; i valori possibili sono %3</source>
        <translation>valeur «&#xa0;%1&#xa0;» non valide pour %2&#xa0;; les valeurs possibles sont %3</translation>
    </message>
    <message>
        <source>operando di troppo «%1»</source>
        <translation>opérande en trop «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>comando sconosciuto «%1»</source>
        <translation>commande inconnue «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>non è stato possibile leggere lo standard input: %1</source>
        <translation>impossible de lire l’entrée standard&#xa0;: %1</translation>
    </message>
    <message>
        <source>ffprobe non è installato: i valori vengono solo dai nomi dei file</source>
        <translation>ffprobe n’est pas installé&#xa0;: les valeurs viennent seulement des noms de fichiers</translation>
    </message>
    <message>
        <source>i valori letti dal nome di ogni file, come righe JSON</source>
        <translation>les valeurs lues dans le nom de chaque fichier, en lignes JSON</translation>
    </message>
    <message>
        <source>legge anche dentro ogni file con ffprobe (quattro alla volta)</source>
        <translation>lit aussi l’intérieur de chaque fichier avec ffprobe (quatre à la fois)</translation>
    </message>
    <message>
        <source>NOME</source>
        <translation>NOM</translation>
    </message>
    <message>
        <source>un nome o percorso di file; senza, ogni riga dello standard input</source>
        <translation>un nom ou chemin de fichier&#xa0;; sans, chaque ligne de l’entrée standard</translation>
    </message>
    <message>
        <source>Scrive un oggetto JSON per riga, con le chiavi name, title, year, season, episode,
episodeTitle, resolution, source, hdr, videoCodec, bitDepth, audioCodec, audioChannels,
languages, subtitles, edition, group, originalName; con --probe anche origins e probe.</source>
        <translation>Écrit un objet JSON par ligne, avec les clés name, title, year, season, episode,
episodeTitle, resolution, source, hdr, videoCodec, bitDepth, audioCodec, audioChannels,
languages, subtitles, edition, group, originalName&#xa0;; avec --probe aussi origins et probe.</translation>
    </message>
    <message>
        <source>«%1» non esiste</source>
        <translation>«&#xa0;%1&#xa0;» n’existe pas</translation>
    </message>
    <message numerus="yes">
        <source>nomi saltati perché non sono UTF-8 valido: %n</source>
        <translation>
            <numerusform>%n nom ignoré car il n’est pas de l’UTF-8 valide</numerusform>
            <numerusform>%n noms ignorés car ils ne sont pas de l’UTF-8 valide</numerusform>
        </translation>
    </message>
    <message>
        <source>pianifica i nuovi nomi dei file video nei percorsi, poi rinomina quelli pronti</source>
        <translation>planifie les nouveaux noms des fichiers vidéo des chemins, puis renomme ceux qui sont prêts</translation>
    </message>
    <message>
        <source>scrive il piano e non rinomina nulla</source>
        <translation>écrit le plan et ne renomme rien</translation>
    </message>
    <message>
        <source>PERCORSO</source>
        <translation>CHEMIN</translation>
    </message>
    <message>
        <source>un file (di qualsiasi estensione) o una cartella (i suoi video)</source>
        <translation>un fichier (de n’importe quelle extension) ou un dossier (ses vidéos)</translation>
    </message>
    <message>
        <source>MODELLO</source>
        <translation>MODÈLE</translation>
    </message>
    <message>
        <source>il modello dei nuovi nomi, come {titolo}&lt; ({anno})&gt;</source>
        <translation>le modèle des nouveaux noms, comme {titre}&lt; ({année})&gt;</translation>
    </message>
    <message>
        <source>TESTO</source>
        <translation>TEXTE</translation>
    </message>
    <message>
        <source>il testo tra le parole di un valore (di solito uno spazio)</source>
        <translation>le texte entre les mots d’une valeur (par défaut une espace)</translation>
    </message>
    <message>
        <source>toglie la punteggiatura dai titoli</source>
        <translation>retire la ponctuation des titres</translation>
    </message>
    <message>
        <source>lascia l&apos;estensione come è scritta (di solito in minuscolo)</source>
        <translation>garde l’extension telle qu’elle est écrite (par défaut en minuscules)</translation>
    </message>
    <message>
        <source>non è stato possibile scrivere sullo standard output: %1</source>
        <translation>impossible d’écrire sur la sortie standard&#xa0;: %1</translation>
    </message>
    <message>
        <source>controlla ogni modello e lo riscrive in forma normale, come righe JSON</source>
        <translation>vérifie chaque modèle et le réécrit sous forme normale, en lignes JSON</translation>
    </message>
    <message>
        <source>LINGUA</source>
        <translation>LANGUE</translation>
    </message>
    <message>
        <source>la lingua dei segnaposto scritti (di solito quella del sistema)</source>
        <translation>la langue des espaces réservés écrits (par défaut celle du système)</translation>
    </message>
    <message>
        <source>un modello di nomi; senza, ogni riga dello standard input</source>
        <translation>un modèle de noms&#xa0;; sans, chaque ligne de l’entrée standard</translation>
    </message>
    <message>
        <source>Scrive una riga JSON per modello, con le chiavi pattern, ok e normal, o pattern, ok, error,
name e message; esce con 1 quando un modello non è valido.</source>
        <translation>Écrit une ligne JSON par modèle, avec les clés pattern, ok et normal, ou pattern, ok, error,
name et message&#xa0;; sort avec 1 quand un modèle n’est pas valide.</translation>
    </message>
    <message>
        <source>ogni nome di file, una tabulazione e il suo nuovo nome</source>
        <translation>chaque nom de fichier, une tabulation et son nouveau nom</translation>
    </message>
    <message>
        <source>Nei campi, tabulazione, a capo, ritorno a capo e barra rovesciata si scrivono \t, \n, \r, \\.</source>
        <translation type="vanished">Dans les champs, tabulation, saut de ligne, retour chariot et barre oblique inverse s’écrivent \t, \n, \r, \\.</translation>
    </message>
    <message>
        <source>le rinomine del registro, dalla più recente</source>
        <translation>les renommages du journal, du plus récent au plus ancien</translation>
    </message>
    <message>
        <source>Scrive per ogni rinomina l&apos;identificativo, l&apos;ora d&apos;inizio (ISO 8601, UTC), lo stato
(complete, interrupted, undone o partial), il numero di file e la cartella, separati da
tabulazioni.</source>
        <translation>Écrit pour chaque renommage l’identifiant, l’heure de début (ISO 8601, UTC), l’état
(complete, interrupted, undone ou partial), le nombre de fichiers et le dossier, séparés par
des tabulations.</translation>
    </message>
    <message>
        <source>ci vuole --finish oppure --rollback</source>
        <translation>il faut --finish ou --rollback</translation>
    </message>
    <message>
        <source>«%1» non è l&apos;identificativo di una rinomina</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas l’identifiant d’un renommage</translation>
    </message>
    <message>
        <source>completa o annulla le rinomine interrotte</source>
        <translation>termine ou annule les renommages interrompus</translation>
    </message>
    <message>
        <source>completa ogni rinomina interrotta: ogni file prende il nuovo nome</source>
        <translation>termine chaque renommage interrompu&#xa0;: chaque fichier prend son nouveau nom</translation>
    </message>
    <message>
        <source>annulla ogni rinomina interrotta: ogni file riprende il nome di prima</source>
        <translation>annule chaque renommage interrompu&#xa0;: chaque fichier reprend son nom d’avant</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>l&apos;identificativo di una rinomina interrotta; senza, tutte, dalla più vecchia</source>
        <translation>l’identifiant d’un renommage interrompu&#xa0;; sans lui, tous, du plus ancien au plus récent</translation>
    </message>
    <message>
        <source>Vuole --finish oppure --rollback. Scrive renamed o failed per ogni spostamento che fa, come
rename, e conflict con il motivo per un file che lascia com&apos;è perché esistono sia il nome
di prima sia il nuovo, o nessuno dei due. Esce con 0 se ogni rinomina interrotta è stata
sistemata per intero, 1 altrimenti.</source>
        <translation>Demande --finish ou --rollback. Écrit renamed ou failed pour chaque déplacement qu’il fait,
comme rename, et conflict avec la raison pour un fichier qu’il laisse tel quel parce que son
nom d’avant et son nouveau nom existent tous deux, ou aucun. Sort avec 0 si chaque renommage
interrompu a été réglé entièrement, 1 sinon.</translation>
    </message>
    <message>
        <source>Scrive per ogni file ready, unchanged o conflict, il percorso, il nuovo nome (e per un
conflitto il motivo), separati da tabulazioni; poi renamed o failed (con l&apos;errore) a ogni
spostamento. Tabulazione, a capo, ritorno a capo e barra rovesciata si scrivono \t, \n,
\r, \\. Esce con 0 se nulla è fallito, 1 altrimenti, 2 per una riga di comando sbagliata.
Ogni rinomina è scritta nel registro prima di spostare il primo file (vedi history, undo,
recover).</source>
        <translation type="vanished">Écrit pour chaque fichier ready, unchanged ou conflict, le chemin, le nouveau nom (et pour un
conflit la raison), séparés par des tabulations&#xa0;; puis renamed ou failed (avec l’erreur) à
chaque déplacement. Tabulation, saut de ligne, retour chariot et barre oblique inverse s’écrivent
\t, \n, \r, \\. Sort avec 0 si rien n’a échoué, 1 sinon, 2 pour une ligne de commande erronée.
Chaque renommage est écrit dans le journal avant que le premier fichier bouge (voir history,
undo, recover).</translation>
    </message>
    <message>
        <source>nella cronologia non c&apos;è nessuna rinomina da annullare</source>
        <translation>l’historique ne contient aucun renommage à annuler</translation>
    </message>
    <message>
        <source>riporta ai nomi di prima i file di una rinomina</source>
        <translation>redonne leurs noms d’avant aux fichiers d’un renommage</translation>
    </message>
    <message>
        <source>l&apos;identificativo della rinomina (history lo scrive); senza, l&apos;ultima rinomina completa</source>
        <translation>l’identifiant du renommage (history l’écrit)&#xa0;; sans lui, le dernier renommage complet</translation>
    </message>
    <message>
        <source>Scrive ready, il percorso e il nome di prima per ogni file ancora rinominato da quella
rinomina, poi renamed o failed (con l&apos;errore) a ogni spostamento, come rename. Un file
spostato nel frattempo non torna indietro e gli altri sì. Esce con 0 se ogni file è tornato
al nome di prima, 1 altrimenti o se non c&apos;è niente da annullare.</source>
        <translation>Écrit ready, le chemin et le nom d’avant pour chaque fichier encore renommé par ce
renommage, puis renamed ou failed (avec l’erreur) à chaque déplacement, comme rename. Un
fichier déplacé entre-temps ne revient pas en arrière, les autres si. Sort avec 0 si chaque
fichier a retrouvé son nom d’avant, 1 sinon ou s’il n’y a rien à annuler.</translation>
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
        <translation>Écrit pour chaque fichier ready, unchanged ou conflict, le chemin, le nouveau nom (et pour un
conflit la raison), séparés par des tabulations, et après chaque vidéo ses fichiers associés de
la même façon&#xa0;; puis renamed ou failed (avec l’erreur) à chaque déplacement&#xa0;: une vidéo et ses
fichiers associés sont renommés ensemble ou pas du tout. Tabulation, saut de ligne, retour
chariot et barre oblique inverse s’écrivent \t, \n, \r, \\. Sort avec 0 si rien n’a échoué,
1 sinon, 2 pour une ligne de commande erronée.
Chaque renommage est écrit dans le journal avant que le premier fichier bouge (voir history,
undo, recover).</translation>
    </message>
    <message>
        <source>lascia fuori i file associati a ogni video (sottotitoli, .nfo, immagini)</source>
        <translation>laisse de côté les fichiers associés à chaque vidéo (sous-titres, .nfo, images)</translation>
    </message>
    <message>
        <source>Dopo un file che è sul disco, i suoi file associati (sottotitoli, .nfo, immagini) allo stesso
modo, uno per riga. Nei campi, tabulazione, a capo, ritorno a capo e barra rovesciata si
scrivono \t, \n, \r, \\.</source>
        <translation>Après un fichier qui est sur le disque, ses fichiers associés (sous-titres, .nfo, images) de
la même façon, un par ligne. Dans les champs, tabulation, saut de ligne, retour chariot et barre
oblique inverse s’écrivent \t, \n, \r, \\.</translation>
    </message>
    <message>
        <source>valore «%1» non valido per %2: serve un numero intero positivo</source>
        <translation>valeur «&#xa0;%1&#xa0;» non valide pour %2&#xa0;: il faut un nombre entier positif</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>usa N thread (predefinito: uno per core); con --probe, al più N ffprobe alla volta, fino a quattro</source>
        <translation>utilise N threads (par défaut&#xa0;: un par cœur)&#xa0;; avec --probe, au plus N ffprobe à la fois, jusqu’à quatre</translation>
    </message>
    <message>
        <source>con --probe, non legge né scrive la cache dei risultati di ffprobe</source>
        <translation>avec --probe, ne lit ni n’écrit le cache des résultats de ffprobe</translation>
    </message>
    <message>
        <source>--finish e --rollback si escludono: ci vuole uno dei due</source>
        <translation>--finish et --rollback s&apos;excluent&#xa0;: il en faut un seul</translation>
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
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Aggiungi</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Aggiungi file o cartelle</source>
        <translation>Ajouter des fichiers ou des dossiers</translation>
    </message>
    <message>
        <source>Togli</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Togli dall&apos;elenco i file selezionati, senza cancellarli</source>
        <translation>Retirer de la liste les fichiers sélectionnés, sans les supprimer</translation>
    </message>
    <message>
        <source>Svuota</source>
        <translation>Vider</translation>
    </message>
    <message>
        <source>Svuota l&apos;elenco, senza cancellare i file</source>
        <translation>Vider la liste, sans supprimer les fichiers</translation>
    </message>
    <message>
        <source>Annulla rinomina</source>
        <translation>Annuler le renommage</translation>
    </message>
    <message>
        <source>Riporta i file dell&apos;ultima rinomina al nome di prima</source>
        <translation>Rendre aux fichiers du dernier renommage leur ancien nom</translation>
    </message>
    <message>
        <source>Rinomina selezionati</source>
        <translation>Renommer la sélection</translation>
    </message>
    <message>
        <source>Rinomina tutti</source>
        <translation>Tout renommer</translation>
    </message>
    <message>
        <source>Dettagli</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Mostra o nascondi i dettagli del file selezionato</source>
        <translation>Afficher ou masquer les détails du fichier sélectionné</translation>
    </message>
    <message>
        <source>Barra degli strumenti</source>
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>Nessun video</source>
        <translation>Aucune vidéo</translation>
    </message>
    <message>
        <source>Trascina qui i video o le cartelle che li contengono.</source>
        <translation>Faites glisser ici des vidéos ou les dossiers qui les contiennent.</translation>
    </message>
    <message>
        <source>Aggiungi…</source>
        <translation>Ajouter…</translation>
    </message>
    <message numerus="yes">
        <source>%n file</source>
        <translation>
            <numerusform>%n fichier</numerusform>
            <numerusform>%n fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n da rinominare</source>
        <translation>
            <numerusform>%n à renommer</numerusform>
            <numerusform>%n à renommer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n in conflitto</source>
        <translation>
            <numerusform>%n en conflit</numerusform>
            <numerusform>%n en conflit</numerusform>
        </translation>
    </message>
    <message>
        <source>Rinomina</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Mostra nella cartella</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message>
        <source>Togli dall&apos;elenco</source>
        <translation>Retirer de la liste</translation>
    </message>
    <message>
        <source>Finché l&apos;app resta aperta puoi tornare indietro con «Annulla rinomina».</source>
        <translation>Tant que l&apos;app reste ouverte, vous pouvez revenir en arrière avec «&#xa0;Annuler le renommage&#xa0;».</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Annuler</translation>
    </message>
    <message numerus="yes">
        <source>Rinominare %n file?</source>
        <translation>
            <numerusform>Renommer %n fichier&#xa0;?</numerusform>
            <numerusform>Renommer %n fichiers&#xa0;?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Rinomina %n file</source>
        <translation>
            <numerusform>Renommer %n fichier</numerusform>
            <numerusform>Renommer %n fichiers</numerusform>
        </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Dati tecnici letti con %1</source>
        <translation>Données techniques lues avec %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Aggiungi file o cartelle…</source>
        <translation>Ajouter des fichiers ou des dossiers…</translation>
    </message>
    <message>
        <source>Impostazioni…</source>
        <translation>Paramètres…</translation>
    </message>
    <message>
        <source>Esci</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>Annulla l&apos;aggiunta</source>
        <translation>Annuler l&apos;ajout</translation>
    </message>
    <message>
        <source>Annulla l&apos;aggiunta: l&apos;elenco resta com&apos;era</source>
        <translation>Annuler l&apos;ajout&#xa0;: la liste reste telle qu&apos;elle était</translation>
    </message>
    <message numerus="yes">
        <source>Aggiunta di %n file…</source>
        <translation>
            <numerusform>Ajout de %n fichier…</numerusform>
            <numerusform>Ajout de %n fichiers…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ricerca dei video: %n trovati</source>
        <translation>
            <numerusform>Recherche des vidéos&#xa0;: %n trouvée</numerusform>
            <numerusform>Recherche des vidéos&#xa0;: %n trouvées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 di %n file letti</source>
        <translation>
            <numerusform>%1 sur %n fichier lu</numerusform>
            <numerusform>%1 sur %n fichiers lus</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>nomi saltati perché non sono UTF-8 valido: %n</source>
        <translation>
            <numerusform>%n nom ignoré car il n’est pas de l’UTF-8 valide</numerusform>
            <numerusform>%n noms ignorés car ils ne sont pas de l’UTF-8 valide</numerusform>
        </translation>
    </message>
    <message>
        <source>Cronologia…</source>
        <translation>Historique…</translation>
    </message>
    <message>
        <source>Le ultime rinomine, da annullare anche dopo aver chiuso l&apos;app</source>
        <translation>Les derniers renommages, annulables même après avoir fermé l&apos;app</translation>
    </message>
</context>
<context>
    <name>FFProbe</name>
    <message>
        <source>TRAMELLO_FFPROBE indica «%1», che non è un file eseguibile.</source>
        <translation>TRAMELLO_FFPROBE désigne «&#xa0;%1&#xa0;», qui n&apos;est pas un fichier exécutable.</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>Annulla rinomina</source>
        <translation>Annuler le renommage</translation>
    </message>
    <message>
        <source>Completa</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Riporta ai nomi di prima</source>
        <translation>Revenir aux noms d&apos;avant</translation>
    </message>
    <message>
        <source>Cronologia</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Le ultime rinomine, con la più recente in cima. Una rinomina si può annullare finché i suoi file restano dove li ha lasciati; quelli spostati nel frattempo restano dove sono.</source>
        <translation>Les derniers renommages, le plus récent en haut. Un renommage peut être annulé tant que ses fichiers restent là où il les a laissés&#xa0;; ceux déplacés entre-temps restent où ils sont.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Operazione</source>
        <translation>Opération</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Cartella</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Stato</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Riporta al nome di prima i file della rinomina scelta che sono ancora dove li ha lasciati</source>
        <translation>Redonne leur nom d&apos;avant aux fichiers du renommage choisi qui sont encore là où il les a laissés</translation>
    </message>
    <message>
        <source>Dà a ogni file della rinomina interrotta il nome che doveva avere</source>
        <translation>Donne à chaque fichier du renommage interrompu le nom qu&apos;il devait avoir</translation>
    </message>
    <message>
        <source>Riporta ogni file della rinomina interrotta al nome che aveva prima</source>
        <translation>Redonne à chaque fichier du renommage interrompu le nom qu&apos;il avait avant</translation>
    </message>
    <message>
        <source>Interrotta</source>
        <translation>Interrompu</translation>
    </message>
    <message>
        <source>Annullata</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>In parte</source>
        <translation>En partie</translation>
    </message>
    <message>
        <source>Annullamento</source>
        <translation>Annulation</translation>
    </message>
    <message>
        <source>Rinomina</source>
        <translation>Renommage</translation>
    </message>
    <message>
        <source>In corso</source>
        <translation>En cours</translation>
    </message>
</context>
<context>
    <name>InspectorView</name>
    <message>
        <source>Dal nome del file</source>
        <translation>D&apos;après le nom du fichier</translation>
    </message>
    <message>
        <source>Letto dal file con ffprobe</source>
        <translation>Lu dans le fichier avec ffprobe</translation>
    </message>
    <message>
        <source>Scritto a mano</source>
        <translation>Saisi à la main</translation>
    </message>
    <message>
        <source>Nessun file selezionato</source>
        <translation>Aucun fichier sélectionné</translation>
    </message>
    <message>
        <source>Seleziona un file per vedere e correggere ciò che è stato rilevato, o più file per correggerli insieme.</source>
        <translation>Sélectionnez un fichier pour voir et corriger ce qui a été détecté, ou plusieurs fichiers pour les corriger ensemble.</translation>
    </message>
    <message>
        <source>Nome del file</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Nuovo nome</source>
        <translation>Nouveau nom</translation>
    </message>
    <message>
        <source>Dati tecnici</source>
        <translation>Données techniques</translation>
    </message>
    <message>
        <source>Problema</source>
        <translation>Problème</translation>
    </message>
    <message>
        <source>File selezionati</source>
        <translation>Fichiers sélectionnés</translation>
    </message>
    <message>
        <source>Ciò che scrivi in un campo vale per tutti i file selezionati.</source>
        <translation>Ce que vous saisissez dans un champ s&apos;applique à tous les fichiers sélectionnés.</translation>
    </message>
    <message>
        <source>Ripristina i valori rilevati</source>
        <translation>Rétablir les valeurs détectées</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Informazioni</source>
        <translation>Informations</translation>
    </message>
    <message numerus="yes">
        <source>%n file selezionati</source>
        <translation>
            <numerusform>%n fichier sélectionné</numerusform>
            <numerusform>%n fichiers sélectionnés</numerusform>
        </translation>
    </message>
    <message>
        <source>Solo dal nome: ffprobe non è installato</source>
        <translation>D&apos;après le nom seulement&#xa0;: ffprobe n&apos;est pas installé</translation>
    </message>
    <message>
        <source>Lettura del file in corso…</source>
        <translation>Lecture du fichier…</translation>
    </message>
    <message>
        <source>Dati tecnici letti dal file</source>
        <translation>Données techniques lues dans le fichier</translation>
    </message>
    <message>
        <source>Solo dal nome. %1</source>
        <translation>D&apos;après le nom seulement. %1</translation>
    </message>
    <message>
        <source>Valori diversi</source>
        <translation>Valeurs multiples</translation>
    </message>
    <message>
        <source>Nessuna origine</source>
        <translation>Aucune origine</translation>
    </message>
    <message>
        <source>File associati</source>
        <translation>Fichiers associés</translation>
    </message>
</context>
<context>
    <name>ItemTableModel</name>
    <message>
        <source>Stato</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Nome attuale</source>
        <translation>Nom actuel</translation>
    </message>
    <message>
        <source>Nuovo nome</source>
        <translation>Nouveau nom</translation>
    </message>
    <message numerus="yes">
        <source>%1, con %n file associati</source>
        <translation>
            <numerusform>%1, avec %n fichier associé</numerusform>
            <numerusform>%1, avec %n fichiers associés</numerusform>
        </translation>
    </message>
    <message>
        <source>File associati:</source>
        <translation>Fichiers associés :</translation>
    </message>
</context>
<context>
    <name>LaunchArguments</name>
    <message>
        <source>tramello [OPZIONE...] [PERCORSO...]</source>
        <translation>tramello [OPTION...] [CHEMIN...]</translation>
    </message>
    <message>
        <source>Uso: %1</source>
        <translation>Utilisation&#xa0;: %1</translation>
    </message>
    <message>
        <source>Apre Tramello con i file e le cartelle indicati; se Tramello è già aperto, li aggiunge alla
sua finestra.

Opzioni:
  -h, --help     mostra questo aiuto ed esce
      --version  mostra la versione ed esce
      --         ciò che segue è un percorso, anche se comincia con «-»

Valgono anche le opzioni di Qt, come -style NOME. «man tramello» descrive tutto.</source>
        <translation>Ouvre Tramello avec les fichiers et dossiers indiqués&#xa0;; si Tramello est déjà ouvert, les ajoute
à sa fenêtre.

Options&#xa0;:
  -h, --help     affiche cette aide et quitte
      --version  affiche la version et quitte
      --         ce qui suit est un chemin, même s’il commence par «&#xa0;-&#xa0;»

Les options de Qt, comme -style NOM, valent aussi. «&#xa0;man tramello&#xa0;» décrit tout.</translation>
    </message>
    <message>
        <source>non è stato possibile scrivere sullo standard output</source>
        <translation>impossible d’écrire sur la sortie standard</translation>
    </message>
    <message>
        <source>opzione sconosciuta «%1»; uso: %2</source>
        <translation>option inconnue «&#xa0;%1&#xa0;»&#xa0;; utilisation&#xa0;: %2</translation>
    </message>
    <message>
        <source>«%1» non è UTF-8 valido: non viene aperto</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas de l’UTF-8 valide&#xa0;: il n’est pas ouvert</translation>
    </message>
</context>
<context>
    <name>MediaField</name>
    <message>
        <source>Titolo</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Titolo del film o della serie, dal nome del file. Es. Il Faro-Fantasma</source>
        <translation>Titre du film ou de la série, d&apos;après le nom du fichier. Ex.&#xa0;: Il Faro-Fantasma</translation>
    </message>
    <message>
        <source>Anno</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>Anno di uscita, dal nome del file. Es. 2011</source>
        <translation>Année de sortie, d&apos;après le nom du fichier. Ex.&#xa0;: 2011</translation>
    </message>
    <message>
        <source>Stagione</source>
        <translation>Saison</translation>
    </message>
    <message>
        <source>Numero di stagione su due cifre. Es. 01</source>
        <translation>Numéro de saison sur deux chiffres. Ex.&#xa0;: 01</translation>
    </message>
    <message>
        <source>Episodio</source>
        <translation>Épisode</translation>
    </message>
    <message>
        <source>Numero di episodio su due cifre. Es. 03</source>
        <translation>Numéro d&apos;épisode sur deux chiffres. Ex.&#xa0;: 03</translation>
    </message>
    <message>
        <source>Titolo dell&apos;episodio</source>
        <translation>Titre de l&apos;épisode</translation>
    </message>
    <message>
        <source>Titolo dell&apos;episodio, dal nome del file o dai suoi metadati. Es. La notte del faro</source>
        <translation>Titre de l&apos;épisode, d&apos;après le nom du fichier ou ses métadonnées. Ex.&#xa0;: La notte del faro</translation>
    </message>
    <message>
        <source>Risoluzione</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>Risoluzione verticale. Es. 2160p, 1080p</source>
        <translation>Résolution verticale. Ex.&#xa0;: 2160p, 1080p</translation>
    </message>
    <message>
        <source>Sorgente</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Da dove viene il video. Es. BDRip, WEB-DL, BluRay</source>
        <translation>Provenance de la vidéo. Ex.&#xa0;: BDRip, WEB-DL, BluRay</translation>
    </message>
    <message>
        <source>HDR</source>
        <translation>HDR</translation>
    </message>
    <message>
        <source>Formato HDR, se c&apos;è. Es. HDR, HDR10+, DV</source>
        <translation>Format HDR, s&apos;il y en a un. Ex.&#xa0;: HDR, HDR10+, DV</translation>
    </message>
    <message>
        <source>Codec video</source>
        <translation>Codec vidéo</translation>
    </message>
    <message>
        <source>Codec video. Es. x265, H264, AV1</source>
        <translation>Codec vidéo. Ex.&#xa0;: x265, H264, AV1</translation>
    </message>
    <message>
        <source>Profondità colore</source>
        <translation>Profondeur de couleur</translation>
    </message>
    <message>
        <source>Profondità colore, se indicata. Es. 10bit</source>
        <translation>Profondeur de couleur, si elle est indiquée. Ex.&#xa0;: 10bit</translation>
    </message>
    <message>
        <source>Codec audio</source>
        <translation>Codec audio</translation>
    </message>
    <message>
        <source>Codec della traccia audio principale. Es. AC3, DTS-HD MA</source>
        <translation>Codec de la piste audio principale. Ex.&#xa0;: AC3, DTS-HD MA</translation>
    </message>
    <message>
        <source>Canali audio</source>
        <translation>Canaux audio</translation>
    </message>
    <message>
        <source>Canali della traccia audio principale. Es. 5.1</source>
        <translation>Canaux de la piste audio principale. Ex.&#xa0;: 5.1</translation>
    </message>
    <message>
        <source>Prima lingua</source>
        <translation>Première langue</translation>
    </message>
    <message>
        <source>Lingua della prima traccia audio. Es. ita</source>
        <translation>Langue de la première piste audio. Ex.&#xa0;: fra</translation>
    </message>
    <message>
        <source>Lingue audio</source>
        <translation>Langues audio</translation>
    </message>
    <message>
        <source>Lingue di tutte le tracce audio. Es. ita eng</source>
        <translation>Langues de toutes les pistes audio. Ex.&#xa0;: fra eng</translation>
    </message>
    <message>
        <source>Sottotitoli</source>
        <translation>Sous-titres</translation>
    </message>
    <message>
        <source>Lingue dei sottotitoli. Es. ita eng</source>
        <translation>Langues des sous-titres. Ex.&#xa0;: fra eng</translation>
    </message>
    <message>
        <source>Edizione</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Edizione particolare. Es. Extended, Remastered</source>
        <translation>Édition particulière. Ex.&#xa0;: Extended, Remastered</translation>
    </message>
    <message>
        <source>Gruppo</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Gruppo che ha pubblicato il file. Es. backup</source>
        <translation>Groupe qui a publié le fichier. Ex.&#xa0;: backup</translation>
    </message>
    <message>
        <source>Nome originale</source>
        <translation>Nom d&apos;origine</translation>
    </message>
    <message>
        <source>Nome attuale del file, senza estensione</source>
        <translation>Nom actuel du fichier, sans extension</translation>
    </message>
</context>
<context>
    <name>MediaInfo</name>
    <message>
        <source>Non è un anno: scrivi solo cifre, per esempio 2011. Così il nuovo nome resta senza anno.</source>
        <translation>Ce n&apos;est pas une année&#xa0;: saisissez uniquement des chiffres, par exemple 2011. En l&apos;état, le nouveau nom reste sans année.</translation>
    </message>
    <message>
        <source>Non è un numero di stagione: scrivi solo cifre, per esempio 1. Così il nuovo nome resta senza stagione.</source>
        <translation>Ce n&apos;est pas un numéro de saison&#xa0;: saisissez uniquement des chiffres, par exemple 1. En l&apos;état, le nouveau nom reste sans saison.</translation>
    </message>
    <message>
        <source>Non è un numero di episodio: scrivi solo cifre, per esempio 3. Così il nuovo nome resta senza episodio.</source>
        <translation>Ce n&apos;est pas un numéro d&apos;épisode&#xa0;: saisissez uniquement des chiffres, par exemple 3. En l&apos;état, le nouveau nom reste sans épisode.</translation>
    </message>
</context>
<context>
    <name>ProbeBanner</name>
    <message>
        <source>ffprobe non è installato</source>
        <translation>ffprobe n&apos;est pas installé</translation>
    </message>
    <message>
        <source>Codec, risoluzione, HDR e lingue vengono letti solo dal nome del file. Per leggerli dal video installa FFmpeg dal Terminale: %1</source>
        <translation>Les codecs, la résolution, le HDR et les langues ne sont lus que dans le nom du fichier. Pour les lire dans la vidéo, installez FFmpeg depuis le Terminal&#xa0;: %1</translation>
    </message>
    <message>
        <source>Copia il comando</source>
        <translation>Copier la commande</translation>
    </message>
    <message>
        <source>Riprova</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>ffprobe non è utilizzabile</source>
        <translation>ffprobe est inutilisable</translation>
    </message>
    <message>
        <source>Codec, risoluzione, HDR e lingue vengono letti solo dal nome del file. Per leggerli dal video installa FFmpeg con il gestore di pacchetti del sistema.</source>
        <translation>Les codecs, la résolution, le HDR et les langues ne sont lus que dans le nom du fichier. Pour les lire dans la vidéo, installez FFmpeg avec le gestionnaire de paquets du système.</translation>
    </message>
</context>
<context>
    <name>ProbeError</name>
    <message>
        <source>ffprobe non è riuscito a leggere il file (codice %1).</source>
        <translation>ffprobe n&apos;a pas pu lire le fichier (code %1).</translation>
    </message>
    <message>
        <source>La risposta di ffprobe non è leggibile.</source>
        <translation>La réponse de ffprobe est illisible.</translation>
    </message>
    <message numerus="yes">
        <source>ffprobe non ha risposto entro %n secondi.</source>
        <translation>
            <numerusform>ffprobe n&apos;a pas répondu en %n seconde.</numerusform>
            <numerusform>ffprobe n&apos;a pas répondu en %n secondes.</numerusform>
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
        <translation>Un renommage a été interrompu</translation>
    </message>
    <message numerus="yes">
        <source>La rinomina di %n file iniziata il %1 in «%2» non è arrivata alla fine: Tramello è stato chiuso o il computer si è spento. Puoi completarla, così ogni file prende il nuovo nome, o riportare ogni file al nome che aveva prima.</source>
        <translation>
            <numerusform>Le renommage de %n fichier commencé le %1 dans «&#xa0;%2&#xa0;» n&apos;est pas allé jusqu&apos;au bout&#xa0;: Tramello a été fermé ou l&apos;ordinateur s&apos;est éteint. Vous pouvez le terminer, pour que le fichier prenne son nouveau nom, ou redonner au fichier le nom qu&apos;il avait avant.</numerusform>
            <numerusform>Le renommage de %n fichiers commencé le %1 dans «&#xa0;%2&#xa0;» n&apos;est pas allé jusqu&apos;au bout&#xa0;: Tramello a été fermé ou l&apos;ordinateur s&apos;est éteint. Vous pouvez le terminer, pour que chaque fichier prenne son nouveau nom, ou redonner à chaque fichier le nom qu&apos;il avait avant.</numerusform>
        </translation>
    </message>
    <message>
        <source>Completa</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Riporta ai nomi di prima</source>
        <translation>Revenir aux noms d&apos;avant</translation>
    </message>
    <message>
        <source>Più tardi</source>
        <translation>Plus tard</translation>
    </message>
</context>
<context>
    <name>RenameBatch</name>
    <message>
        <source>Ha ripreso il nome di prima perché «%1» non è stato rinominato.</source>
        <translation>Il a repris son nom d&apos;avant parce que «&#xa0;%1&#xa0;» n&apos;a pas été renommé.</translation>
    </message>
    <message>
        <source>Non è stato rinominato perché «%1» non è stato rinominato.</source>
        <translation>Il n&apos;a pas été renommé parce que «&#xa0;%1&#xa0;» n&apos;a pas été renommé.</translation>
    </message>
</context>
<context>
    <name>RenameError</name>
    <message>
        <source>Esiste già un file che si chiama «%1».</source>
        <translation>Un fichier nommé «&#xa0;%1&#xa0;» existe déjà.</translation>
    </message>
</context>
<context>
    <name>RenameGroup</name>
    <message>
        <source>Il file associato «%1» non si è potuto rinominare, perciò il video e i suoi file associati hanno tenuto il nome di prima. %2</source>
        <translation>Le fichier associé «&#xa0;%1&#xa0;» n’a pas pu être renommé, la vidéo et ses fichiers associés ont donc gardé leur nom précédent. %2</translation>
    </message>
    <message>
        <source>Il file associato «%1» non si è potuto rinominare. %2 Non è stato possibile riportare al nome di prima: %3.</source>
        <translation>Le fichier associé «&#xa0;%1&#xa0;» n’a pas pu être renommé. %2 Ces fichiers n’ont pas pu reprendre leur nom précédent&#xa0;: %3.</translation>
    </message>
    <message>
        <source>Il video «%1» non si è potuto rinominare, perciò i suoi file associati hanno tenuto il nome di prima.</source>
        <translation type="vanished">La vidéo «&#xa0;%1&#xa0;» n’a pas pu être renommée, ses fichiers associés ont donc gardé leur nom précédent.</translation>
    </message>
</context>
<context>
    <name>RenameHistory</name>
    <message>
        <source>Nella cronologia non c&apos;è una rinomina con l&apos;identificativo %1.</source>
        <translation>L&apos;historique ne contient aucun renommage avec l&apos;identifiant %1.</translation>
    </message>
    <message>
        <source>La rinomina %1 è ancora in corso.</source>
        <translation>Le renommage %1 est encore en cours.</translation>
    </message>
    <message>
        <source>La rinomina %1 è stata interrotta: prima va completata o riportata ai nomi di prima.</source>
        <translation>Le renommage %1 a été interrompu&#xa0;: il faut d&apos;abord le terminer ou revenir aux noms d&apos;avant.</translation>
    </message>
    <message>
        <source>La rinomina %1 non si può più leggere dalla cronologia.</source>
        <translation>Le renommage %1 ne peut plus être lu dans l&apos;historique.</translation>
    </message>
    <message>
        <source>Della rinomina %1 non c&apos;è più niente da annullare.</source>
        <translation>Il ne reste rien à annuler du renommage %1.</translation>
    </message>
</context>
<context>
    <name>RenameJournal</name>
    <message>
        <source>Tramello non può scrivere il registro delle rinomine (%1), quindi non ha rinominato nessun file.</source>
        <translation>Tramello ne peut pas écrire le journal des renommages (%1), il n&apos;a donc renommé aucun fichier.</translation>
    </message>
</context>
<context>
    <name>RenamePlanner</name>
    <message>
        <source>Un altro file dell&apos;elenco prenderebbe lo stesso nome</source>
        <translation>Un autre fichier de la liste recevrait le même nom</translation>
    </message>
    <message>
        <source>Nella cartella c&apos;è già un file con questo nome</source>
        <translation>Le dossier contient déjà un fichier portant ce nom</translation>
    </message>
    <message>
        <source>Il nuovo nome sarebbe più lungo di 255 byte</source>
        <translation>Le nouveau nom dépasserait 255&#xa0;octets</translation>
    </message>
    <message>
        <source>Il file associato «%1» prenderebbe lo stesso nome di un altro file dell&apos;elenco</source>
        <translation>Le fichier associé «&#xa0;%1&#xa0;» recevrait le même nom qu’un autre fichier de la liste</translation>
    </message>
    <message>
        <source>Nella cartella c&apos;è già un file con il nuovo nome del file associato «%1»</source>
        <translation>Le dossier contient déjà un fichier portant le nouveau nom du fichier associé «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Il nuovo nome del file associato «%1» sarebbe più lungo di 255 byte</source>
        <translation>Le nouveau nom du fichier associé «&#xa0;%1&#xa0;» dépasserait 255&#xa0;octets</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Impostazioni</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Lingua</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Lingua del sistema</source>
        <translation>Langue du système</translation>
    </message>
    <message>
        <source>La nuova lingua vale dal prossimo avvio dell&apos;app. Riavviando ora, l&apos;elenco dei file si svuota.</source>
        <translation>La nouvelle langue s&apos;appliquera au prochain démarrage de l&apos;app. Si vous redémarrez maintenant, la liste des fichiers sera vidée.</translation>
    </message>
    <message>
        <source>Riavvia ora</source>
        <translation>Redémarrer maintenant</translation>
    </message>
    <message>
        <source>Rinomina anche i file associati (sottotitoli, .nfo, immagini)</source>
        <translation>Renommer aussi les fichiers associés (sous-titres, .nfo, images)</translation>
    </message>
</context>
<context>
    <name>StatusLines</name>
    <message>
        <source>la rinomina %1 del %2 è stata interrotta: «tramello-cli recover --finish» la completa, «tramello-cli recover --rollback» riporta i suoi file ai nomi di prima</source>
        <translation>le renommage %1 du %2 a été interrompu&#xa0;: «&#xa0;tramello-cli recover --finish&#xa0;» le termine, «&#xa0;tramello-cli recover --rollback&#xa0;» redonne à ses fichiers leurs noms d’avant</translation>
    </message>
</context>
<context>
    <name>StatusView</name>
    <message>
        <source>In conflitto</source>
        <translation>En conflit</translation>
    </message>
    <message>
        <source>Da rinominare</source>
        <translation>À renommer</translation>
    </message>
    <message>
        <source>Rinominato</source>
        <translation>Renommé</translation>
    </message>
    <message>
        <source>Già a posto</source>
        <translation>Déjà correct</translation>
    </message>
    <message>
        <source>Lettura del file in corso</source>
        <translation>Lecture du fichier en cours</translation>
    </message>
    <message>
        <source>Non trovato</source>
        <translation>Introuvable</translation>
    </message>
    <message>
        <source>In calcolo…</source>
        <translation>Calcul en cours…</translation>
    </message>
</context>
<context>
    <name>TemplateBar</name>
    <message>
        <source>spazio</source>
        <translation>espace</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Gestisci</source>
        <translation>Gérer</translation>
    </message>
    <message>
        <source>Nuovo template</source>
        <translation>Nouveau modèle</translation>
    </message>
    <message>
        <source>Duplica</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>Rinomina…</source>
        <translation>Renommer…</translation>
    </message>
    <message>
        <source>Aggiungi di nuovo i modelli iniziali</source>
        <translation>Ajouter à nouveau les modèles par défaut</translation>
    </message>
    <message>
        <source>Elimina</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Modifica del template</source>
        <translation>Mode d&apos;édition</translation>
    </message>
    <message>
        <source>A blocchi le sezioni si tolgono, si spostano e si modificano intere. Il testo è lo stesso template, scritto per esteso.</source>
        <translation>En blocs, les sections se retirent, se déplacent et se modifient d&apos;un seul tenant. Le texte est le même modèle, écrit en entier.</translation>
    </message>
    <message>
        <source>Blocchi</source>
        <translation>Blocs</translation>
    </message>
    <message>
        <source>Testo</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>&lt;facoltativo&gt;</source>
        <translation>&lt;facultatif&gt;</translation>
    </message>
    <message>
        <source>Blocco facoltativo: quello che sta fra &lt; e &gt; sparisce se un suo segnaposto è vuoto. Seleziona un pezzo del template e premi qui.</source>
        <translation>Bloc facultatif&#xa0;: ce qui se trouve entre &lt; et &gt; disparaît si l&apos;une de ses balises est vide. Sélectionnez une partie du modèle et cliquez ici.</translation>
    </message>
    <message>
        <source>Separatore</source>
        <translation>Séparateur</translation>
    </message>
    <message>
        <source>Prende il posto degli spazi dentro i valori: «Faro Fantasma» diventa Faro_Fantasma</source>
        <translation>Remplace les espaces dans les valeurs&#xa0;: «&#xa0;Faro Fantasma&#xa0;» devient Faro_Fantasma</translation>
    </message>
    <message>
        <source>Titolo senza punteggiatura</source>
        <translation>Titre sans ponctuation</translation>
    </message>
    <message>
        <source>«Faro-Fantasma» diventa Faro Fantasma, «Nobody&apos;s Home» diventa Nobodys Home</source>
        <translation>«&#xa0;Faro-Fantasma&#xa0;» devient Faro Fantasma, «&#xa0;Nobody&apos;s Home&#xa0;» devient Nobodys Home</translation>
    </message>
    <message>
        <source>Estensione minuscola</source>
        <translation>Extension en minuscules</translation>
    </message>
    <message>
        <source>Rinomina il template</source>
        <translation>Renommer le modèle</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Rinomina</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>TemplateError</name>
    <message>
        <source>Il template è vuoto.</source>
        <translation>Le modèle est vide.</translation>
    </message>
    <message>
        <source>Manca la graffa di chiusura } di un segnaposto.</source>
        <translation>Il manque l&apos;accolade fermante } d&apos;une balise.</translation>
    </message>
    <message>
        <source>C&apos;è una graffa } senza la sua {.</source>
        <translation>Il y a une accolade } sans son {.</translation>
    </message>
    <message>
        <source>Manca la chiusura &gt; di un blocco facoltativo.</source>
        <translation>Il manque le &gt; fermant d&apos;un bloc facultatif.</translation>
    </message>
    <message>
        <source>C&apos;è un &gt; senza il suo &lt;.</source>
        <translation>Il y a un &gt; sans son &lt;.</translation>
    </message>
    <message>
        <source>Segnaposto sconosciuto: {%1}.</source>
        <translation>Balise inconnue&#xa0;: {%1}.</translation>
    </message>
    <message>
        <source>Trasformazione sconosciuta: «%1». Quelle disponibili sono %2.</source>
        <translation>Transformation inconnue&#xa0;: «&#xa0;%1&#xa0;». Les transformations disponibles sont %2.</translation>
    </message>
    <message>
        <source>Il template ha troppi blocchi facoltativi uno dentro l&apos;altro (al massimo %1).</source>
        <translation>Le modèle contient trop de blocs facultatifs imbriqués (%1 au maximum).</translation>
    </message>
</context>
</TS>
