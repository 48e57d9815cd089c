// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include "common/bytetext.h"
#include "common/version.h"
#include "standardoutput.h"

#include <QCommandLineParser>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Option = CommandLine::Option;
using Command = CommandLine::Command;

// Reads the words of a run, picks the command they name and runs it, or prints help, the version
// or a refusal with status 2. The dispatcher splits off the first word and hands the rest to the
// executor, which checks them against the command's options before Qt's parser reads them, then
// checks required options, choices, numbers and operand counts. The command's own function gets
// the parsed line after all that. The same tables of options and operands also produce the
// synopsis and the help.
const QString program = u"tramello-cli"_s;

const Option& helpOption()
{
    static const Option option{
        {u"h"_s, u"help"_s}, nullptr, QT_TRANSLATE_NOOP("CommandLine", "mostra questo aiuto ed esce")};
    return option;
}

const Option& versionOption()
{
    static const Option option{{u"version"_s}, nullptr, QT_TRANSLATE_NOOP("CommandLine", "mostra la versione ed esce")};
    return option;
}

// The one place that adds --help to a command: checking, parsing and the help text all take their
// list from here. --version is not added, so after a command's name it is an unknown option unless
// the command declares it.
QList<Option> optionsOf(const Command& command)
{
    return command.options + QList<Option>{helpOption()};
}

// Names are held without dashes and matched exactly. The pointer is into the given list, so it is
// good only while that list lives unchanged; firstProblem relies on it as the identity of an
// option.
const Option* find(const QList<Option>& options, const QString& name)
{
    for (const Option& option : options) {
        if (option.names.contains(name))
            return &option;
    }
    return nullptr;
}

QString dashed(const QString& name)
{
    return (name.size() == 1 ? u"-"_s : u"--"_s) + name;
}

// The name an option is shown by: its first long name.
QString mainName(const Option& option)
{
    const auto found
        = std::find_if(option.names.cbegin(), option.names.cend(), [](const QString& name) { return name.size() > 1; });
    return dashed(found != option.names.cend() ? *found : option.names.first());
}

QString shown(const Argument& word)
{
    return ByteText::displayed(word.bytes);
}

QString notUtf8(const Argument& word)
{
    return CommandLine::tr("«%1» non è UTF-8 valido").arg(shown(word));
}

QString unknownOption(const Argument& word)
{
    return CommandLine::tr("opzione sconosciuta «%1»").arg(shown(word));
}

QString valueName(const Option& option)
{
    return CommandLine::tr(option.valueName);
}

// The first word that the options do not allow, in the order written: a word that is not UTF-8,
// an unknown option, a flag with a value, an option without its value, a value given twice.
std::optional<QString> firstProblem(const QList<Option>& options, const QList<Argument>& words)
{
    // Holds options, not spellings: a value given once under the short name and once under the
    // long one counts as twice. Flags never get in here, so repeating one is allowed.
    QSet<const Option*> given;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const Argument& word = words.at(i);
        if (!word.validUtf8)
            return notUtf8(word);
        const QString& text = word.text;
        // Operands are passed over, but only after the UTF-8 check above, which therefore covers
        // the words after "--" too. A lone "-" is an operand.
        if (optionsEnded || text == u"-" || !text.startsWith(u'-'))
            continue;
        if (text == u"--") {
            optionsEnded = true;
            continue;
        }
        // The option of this word that takes the next word as its value, if any.
        const Option* needsNext = nullptr;
        QString written;
        auto giveValue = [&](const Option* option, const QString& name) -> std::optional<QString> {
            if (given.contains(option))
                return CommandLine::tr("%1 compare più di una volta").arg(name);
            given.insert(option);
            return std::nullopt;
        };
        if (text.startsWith(u"--")) {
            const qsizetype equals = text.indexOf(u'=');
            // In "--template=%n" the sign is at index 10, so 8 characters are taken from index 2
            // and the name is "template"; without a sign, -1 takes the rest. Only the first "="
            // splits, so the value may contain others.
            const QString name = text.mid(2, equals < 0 ? -1 : equals - 2);
            const Option* option = find(options, name);
            if (!option)
                return unknownOption(word);
            if (!option->valueName) {
                if (equals >= 0)
                    return CommandLine::tr("%1 non vuole un valore").arg(dashed(name));
                continue;
            }
            if (std::optional<QString> twice = giveValue(option, dashed(name)))
                return twice;
            if (equals < 0) {
                needsNext = option;
                written = dashed(name);
            }
        } else {
            // Letters after one dash are short options, as in "-h"; the last one may take a value.
            for (qsizetype j = 1; j < text.size(); ++j) {
                const QString name = text.mid(j, 1);
                const Option* option = find(options, name);
                if (!option)
                    return unknownOption(word);
                if (!option->valueName)
                    continue;
                if (std::optional<QString> twice = giveValue(option, dashed(name)))
                    return twice;
                // In "-ho", an o that takes a value is the last letter, so its value is the next
                // word. In "-oabc" the value is "abc", and the loop must stop there or it would
                // read a, b and c as options.
                if (j + 1 == text.size()) {
                    needsNext = option;
                    written = dashed(name);
                }
                break;
            }
        }
        if (!needsNext)
            continue;
        if (i + 1 >= words.size())
            return CommandLine::tr("%1 vuole un valore").arg(written);
        const Argument& next = words.at(i + 1);
        if (!next.validUtf8)
            return notUtf8(next);
        // "--template --dry-run" is a forgotten pattern, not a pattern.
        if (next.text.startsWith(u'-') && next.text != u"-")
            return CommandLine::tr("%1 vuole un valore; un valore che comincia con «-» si scrive %1=%2")
                .arg(written, valueName(*needsNext));
        ++i;
    }
    return std::nullopt;
}

void printLine(std::FILE* stream, const QString& text)
{
    const QByteArray line = text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stream);
    std::fflush(stream);
}

int refuseLine(const QString& who, const QString& message, const QString& usage)
{
    // Both texts go into one arg call, which fills the places in a single pass: a "%2" inside a
    // quoted user word stays as typed instead of being replaced by the usage.
    printLine(stderr, who + u": "_s + CommandLine::tr("%1; uso: %2").arg(message, usage));
    return 2;
}

QString generalSynopsis()
{
    return program + u' ' + CommandLine::tr("COMANDO [OPZIONE...] [OPERANDO...]");
}

// Two columns: the names, then the descriptions, lined up.
QString table(const QList<std::pair<QString, QString>>& rows)
{
    qsizetype width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    QString text;
    for (const auto& row : rows)
        text += u"  "_s + row.first.leftJustified(width) + u"  "_s + row.second + u'\n';
    return text;
}

QString optionTable(const QList<Option>& options)
{
    QList<std::pair<QString, QString>> rows;
    for (const Option& option : options) {
        QStringList shortNames;
        QStringList longNames;
        for (const QString& name : option.names)
            (name.size() == 1 ? shortNames : longNames).append(dashed(name));
        // Four spaces stand in for a short name such as "-h, ", so that the long names start in
        // the same column either way.
        QString names = shortNames.isEmpty() ? u"    "_s : shortNames.join(u", ") + u", "_s;
        names += longNames.join(u", ");
        // A choice shows its values, so that the help says them in any language.
        if (!option.choices.isEmpty())
            names += u'=' + option.choices.join(u'|');
        else if (option.valueName)
            names += u'=' + valueName(option);
        rows.append({names, CommandLine::tr(option.description)});
    }
    return table(rows);
}

// Digits only, not all of them zeros: no sign, no space, no other script's digits.
bool isPositiveNumber(const QString& value)
{
    // "007" passes, "000" and the empty text do not. Only the spelling is judged: a number of any
    // length passes, so its size is a matter for the code that converts it.
    bool nonZero = false;
    for (const QChar c : value) {
        if (c < u'0' || c > u'9')
            return false;
        nonZero = nonZero || c != u'0';
    }
    return nonZero;
}

} // namespace

bool CommandLine::isSet(const QString& option) const
{
    return m_parser->isSet(option);
}

// Empty for an option not given as well as for one given as "--name=", so a caller to whom the
// difference matters asks isSet too. There is never a choice between several values, as a second
// one is refused before parsing.
QString CommandLine::value(const QString& option) const
{
    return m_parser->value(option);
}

int CommandLine::refuse(const QString& message) const
{
    return refuseLine(program + u' ' + m_command->name, message, synopsis(*m_command));
}

int CommandLine::refuseOperand(const QString& message) const
{
    printLine(stderr, program + u' ' + m_command->name + u": "_s + message);
    return 2;
}

void CommandLine::printError(const QString& message)
{
    printLine(stderr, program + u": "_s + message);
}

// Only required options are spelled out; the others share one placeholder. Brackets mark operands
// with a minimum of 0, and dots a maximum other than 1: minimum 1 and maximum -1 give "NAME...",
// minimum 0 and maximum 1 give "[NAME]".
QString CommandLine::synopsis(const Command& command)
{
    QStringList parts{program, command.name};
    for (const Option& option : command.options) {
        if (option.required)
            parts.append(mainName(option) + u' ' + valueName(option));
    }
    parts.append(tr("[OPZIONE...]"));
    const Operands& operands = command.operands;
    if (operands.name) {
        QString name = tr(operands.name);
        if (operands.maximum != 1)
            name += u"..."_s;
        parts.append(operands.minimum > 0 ? name : u'[' + name + u']');
    }
    return parts.join(u' ');
}

QString CommandLine::help(const Command& command)
{
    // The summary as a sentence.
    QString summary = tr(command.summary);
    if (!summary.isEmpty())
        summary = summary.front().toUpper() + summary.mid(1) + u'.';
    QString text = tr("Uso: %1").arg(synopsis(command)) + u'\n' + summary + u"\n\n"_s;
    text += tr("Opzioni:") + u'\n' + optionTable(optionsOf(command));
    if (command.operands.name) {
        text
            += u'\n' + tr("Operandi:") + u'\n' + table({{tr(command.operands.name), tr(command.operands.description)}});
    }
    if (command.details)
        text += u'\n' + tr(command.details) + u'\n';
    return text;
}

QString CommandLine::help(const QList<const Command*>& commands)
{
    QString text = tr("Uso: %1").arg(generalSynopsis()) + u'\n'
        + tr("Legge i nomi dei file video e li rinomina con un modello, senza finestra.") + u"\n\n"_s;
    QList<std::pair<QString, QString>> rows;
    for (const Command* command : commands)
        rows.append({command->name, tr(command->summary)});
    text += tr("Comandi:") + u'\n' + table(rows);
    text += u'\n' + tr("Opzioni:") + u'\n' + optionTable({helpOption(), versionOption()});
    text += u'\n' + tr("«%1 COMANDO --help» mostra le opzioni di un comando; «man %1» descrive tutto.").arg(program)
        + u'\n';
    return text;
}

int CommandLine::execute(const Command& command, const QList<Argument>& words)
{
    const QList<Option> options = optionsOf(command);
    // Runs before Qt's parser, so that the first wrong word in the order written is the one
    // reported, in the command line's own translated wording. Asking for --help does not excuse an
    // unknown option beside it.
    if (const std::optional<QString> problem = firstProblem(options, words))
        return refuseLine(program + u' ' + command.name, *problem, synopsis(command));

    auto parser = std::make_shared<QCommandLineParser>();
    // These two modes have to agree with firstProblem, which reads letters after one dash as
    // separate options and goes on looking for options after an operand. Changing one side alone
    // would make the check and the parser disagree about a word.
    parser->setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser->setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    for (const Option& option : options) {
        QCommandLineOption declared(option.names);
        // Only whether there is one counts here; the translated one is for people, in messages.
        if (option.valueName)
            declared.setValueName(QString::fromLatin1(option.valueName));
        parser->addOption(declared);
    }
    // Qt's parser takes the first entry as the program's name and skips it; without it the first
    // real word would be lost.
    QStringList texts{program};
    for (const Argument& word : words)
        texts.append(word.text);
    CommandLine line;
    line.m_command = &command;
    line.m_parser = parser;
    // The words were checked above; this can only fail if the two readings ever disagree.
    if (!parser->parse(texts))
        return line.refuse(parser->errorText());
    line.m_operands = parser->positionalArguments();

    // Answered before the checks for required options and operands, so that a command's help can
    // be had without them.
    if (parser->isSet(u"help"_s)) {
        StandardOutput::write(help(command).toUtf8());
        return StandardOutput::finish(0);
    }
    for (const Option& option : command.options) {
        const QString name = option.names.first();
        if (option.required && !parser->isSet(name))
            return line.refuse(tr("manca %1").arg(mainName(option) + u' ' + valueName(option)));
        // Compared exactly, case included. The isSet test keeps an omitted option from being
        // refused for its empty value, while one given as "--name=" is refused unless the choices
        // include the empty text.
        if (!option.choices.isEmpty() && parser->isSet(name) && !option.choices.contains(parser->value(name))) {
            return line.refuse(tr("valore «%1» non valido per %2; i valori possibili sono %3")
                                   .arg(ByteText::displayed(parser->value(name).toUtf8()), mainName(option),
                                       option.choices.join(u", ")));
        }
        if (option.positiveNumber && parser->isSet(name) && !isPositiveNumber(parser->value(name))) {
            return line.refuse(tr("valore «%1» non valido per %2: serve un numero intero positivo")
                                   .arg(ByteText::displayed(parser->value(name).toUtf8()), mainName(option)));
        }
    }
    const Operands& operands = command.operands;
    // A command that names no operand takes none.
    const qsizetype maximum = operands.name ? operands.maximum : 0;
    if (operands.name && line.m_operands.size() < operands.minimum)
        return line.refuse(tr("manca %1").arg(tr(operands.name)));
    // A negative maximum means no limit. Otherwise the operand at index maximum is the first one
    // too many: with a maximum of 1 and the operands a, b and c, that is b.
    if (maximum >= 0 && line.m_operands.size() > maximum) {
        const QString extra = line.m_operands.at(maximum);
        return line.refuse(tr("operando di troppo «%1»").arg(ByteText::displayed(extra.toUtf8())));
    }
    return command.run(line);
}

int CommandLine::dispatch(const QList<const Command*>& commands, const QList<Argument>& words)
{
    auto named = [&commands](const QString& name) -> const Command* {
        for (const Command* command : commands) {
            if (command->name == name)
                return command;
        }
        return nullptr;
    };
    // No word at all prints the help too, but on stderr and with status 2, unlike a help that was
    // asked for. The end is trimmed because printLine adds its own newline.
    if (words.isEmpty()) {
        printLine(stderr, help(commands).trimmed());
        return 2;
    }
    const Argument& first = words.first();
    const QList<Argument> rest = words.mid(1);
    if (!first.validUtf8)
        return refuseLine(program, notUtf8(first), generalSynopsis());
    if (const Command* command = named(first.text))
        return execute(*command, rest);

    const bool helpAsked = first.text == u"--help" || first.text == u"-h" || first.text == u"help";
    if (helpAsked || first.text == u"--version") {
        // "help rename" is the help of rename; nothing else may follow.
        const Command* about = helpAsked && !rest.isEmpty() ? named(rest.first().text) : nullptr;
        // "help rename x" uses one word and refuses x as an operand too many; "help foo" uses none
        // and refuses foo as an unknown command; "--version foo" refuses foo as an operand too
        // many.
        const qsizetype used = about ? 1 : 0;
        if (rest.size() > used) {
            const Argument& extra = rest.at(used);
            QString problem;
            if (!extra.validUtf8)
                problem = notUtf8(extra);
            else if (extra.text.startsWith(u'-'))
                problem = unknownOption(extra);
            else if (helpAsked && used == 0)
                problem = tr("comando sconosciuto «%1»").arg(shown(extra));
            else
                problem = tr("operando di troppo «%1»").arg(shown(extra));
            return refuseLine(program, problem, generalSynopsis());
        }
        const QString text = about ? help(*about)
            : helpAsked            ? help(commands)
                                   : program + u' ' + QString::fromLatin1(tramelloVersion) + u'\n';
        StandardOutput::write(text.toUtf8());
        return StandardOutput::finish(0);
    }
    if (first.text.startsWith(u'-'))
        return refuseLine(program, unknownOption(first), generalSynopsis());
    return refuseLine(program, tr("comando sconosciuto «%1»").arg(shown(first)), generalSynopsis());
}
