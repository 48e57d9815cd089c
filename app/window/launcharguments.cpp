// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcharguments.h"

#include "common/bytetext.h"
#include "common/version.h"
#include "interfacelanguage.h"
#include "settingsstore.h"
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace LaunchArguments {

namespace {

// Reads the command line in two separate passes. answerWithoutWindow() runs first, on the raw
// arguments, and builds a short-lived QCoreApplication only when there is a text to print; paths()
// runs once Qt has removed its own options and turns the rest into absolute paths. Both treat "--"
// as the end of the options. Text for the terminal goes out through print(), and answer() turns
// the outcome of that write into an exit status.
QString synopsis()
{
    return QCoreApplication::translate("LaunchArguments", "tramello [OPZIONE...] [PERCORSO...]");
}

QString help()
{
    return QCoreApplication::translate("LaunchArguments", "Uso: %1").arg(synopsis()) + u'\n'
        + QCoreApplication::translate("LaunchArguments",
            "Apre Tramello con i file e le cartelle indicati; se Tramello è già aperto, li aggiunge alla\n"
            "sua finestra.\n"
            "\n"
            "Opzioni:\n"
            "  -h, --help     mostra questo aiuto ed esce\n"
            "      --version  mostra la versione ed esce\n"
            "      --         ciò che segue è un percorso, anche se comincia con «-»\n"
            "\n"
            "Valgono anche le opzioni di Qt, come -style NOME. «man tramello» descrive tutto.")
        + u'\n';
}

void print(std::FILE* stream, const QString& message)
{
    // UTF-8 whatever the locale. The flush pushes buffered bytes out now, so that answer() finds a
    // failed write in ferror().
    const QByteArray bytes = message.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// To standard output; a failed write is an error, as for any command-line tool.
int answer(const QString& message)
{
    print(stdout, message);
    if (!std::ferror(stdout))
        return 0;
    print(stderr,
        u"tramello: "_s
            + QCoreApplication::translate("LaunchArguments", "non è stato possibile scrivere sullo standard output")
            + u'\n');
    return 1;
}

} // namespace

std::optional<int> answerWithoutWindow(int argc, char** argv)
{
    bool helpAsked = false;
    bool versionAsked = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView word(argv[i]);
        if (word == "--")
            break;
        // Both flags are collected before either is answered, so help wins in any order:
        // "--version --help" prints the help.
        helpAsked = helpAsked || word == "--help" || word == "-h";
        versionAsked = versionAsked || word == "--version";
    }
    if (!helpAsked && !versionAsked)
        return std::nullopt;
    // In the language the window would speak; no display is needed for that.
    QCoreApplication application(argc, argv);
    SettingsStore settings;
    // Declared after the application, so it is destroyed first, while the application it is
    // installed in still exists.
    QTranslator translator;
    // When nothing is loaded, the Italian source texts are printed.
    if (Translations::load(translator, InterfaceLanguage::atStart(settings, QLocale::system().uiLanguages())))
        QCoreApplication::installTranslator(&translator);
    return answer(helpAsked ? help() : u"tramello "_s + QString::fromLatin1(tramelloVersion) + u'\n');
}

Expected<QStringList, int> paths(int argc, char** argv)
{
    QStringList paths;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView word(argv[i]);
        // Only the first "--" is dropped: "-- a --" gives two paths, "a" and "--".
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" counts as a path. An unknown option ends the whole call, and the paths
        // gathered so far are dropped.
        if (!optionsEnded && word.startsWith('-') && word != "-") {
            print(stderr,
                u"tramello: "_s
                    + QCoreApplication::translate("LaunchArguments", "opzione sconosciuta «%1»; uso: %2")
                          .arg(ByteText::displayed(word), synopsis())
                    + u'\n');
            return 2;
        }
        if (!ByteText::isValidUtf8(word)) {
            print(stderr,
                u"tramello: "_s
                    + QCoreApplication::translate("LaunchArguments", "«%1» non è UTF-8 valido: non viene aperto")
                          .arg(ByteText::displayed(word))
                    + u'\n');
            continue;
        }
        // Resolved against the current directory: "a.mkv" in /films becomes "/films/a.mkv".
        // Whether the file exists is not checked.
        paths.append(QDir::current().absoluteFilePath(QString::fromUtf8(word)));
    }
    return paths;
}

} // namespace LaunchArguments
