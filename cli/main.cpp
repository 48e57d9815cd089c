#include "inputlines.h"
#include "parsecommand.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

constexpr char usage[] = "Usage: tramello-cli parse [NAME...]\n"
                         "  Reads each file name (or every line of standard input) and prints its\n"
                         "  media description as one JSON object per line.\n";

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Arguments are taken as UTF-8 whatever the locale says, as standard input is.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(decodeUtf8(QByteArrayView(argv[i])));

    const QString command = arguments.value(0);
    if (command == u"parse")
        return runParseCommand(arguments.mid(1));
    if (command == u"--help" || command == u"-h" || command == u"help") {
        std::fputs(usage, stdout);
        return 0;
    }
    std::fputs(usage, stderr);
    return 2;
}
