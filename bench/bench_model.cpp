#include "appmodel.h"
#include "filenameparser.h"
#include "settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace {

const QStringList& releaseNames()
{
    static const QStringList names = [] {
        QFile file(QStringLiteral(TRAMELLO_BENCH_DATA "/release-names.txt"));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }();
    return names;
}

// Where the files of each pass over the names go, as a user's downloads are spread.
const std::array<QString, 8> subfolders{
    QString(),
    u"Serie/Stagione 1"_s,
    u"Serie/Stagione 2"_s,
    u"Film"_s,
    u"Film/Da vedere"_s,
    u"Download/Completati"_s,
    u"Anime"_s,
    u"Documentari"_s,
};

// Pass 0 keeps the names as they are; later passes move the episode number or, failing that, the
// year, so that the same release is not simply repeated.
QString varied(const QString& name, int pass)
{
    static const QRegularExpression episode(u"([Ss]\\d{1,2}[Ee])(\\d{2})(?!\\d)"_s);
    static const QRegularExpression year(u"(?<!\\d)((?:19|20)\\d\\d)(?!\\d)"_s);
    if (pass == 0)
        return name;
    QString result = name;
    if (const QRegularExpressionMatch onEpisode = episode.match(name); onEpisode.hasMatch()) {
        const int number = (onEpisode.captured(2).toInt() - 1 + pass) % 99 + 1;
        result.replace(onEpisode.capturedStart(2), 2, u"%1"_s.arg(number, 2, 10, QChar(u'0')));
    } else if (const QRegularExpressionMatch onYear = year.match(name); onYear.hasMatch()) {
        result.replace(onYear.capturedStart(1), 4, QString::number(onYear.captured(1).toInt() - pass % 30));
    }
    return result;
}

// A temporary folder of count empty files named like releases, in subfolders; removed with it.
class ReleaseFolder
{
public:
    explicit ReleaseFolder(qsizetype count)
        : m_count(count)
    {
        if (!m_dir.isValid())
            fail(m_dir.path());
        const QStringList& names = releaseNames();
        qsizetype made = 0;
        for (int pass = 0; made < count; ++pass) {
            const QString& subfolder = subfolders.at(static_cast<size_t>(pass) % subfolders.size());
            const auto round = static_cast<qsizetype>(static_cast<size_t>(pass) / subfolders.size());
            QString folder = m_dir.path();
            if (round > 0)
                folder += u"/Archivio %1"_s.arg(round);
            if (!subfolder.isEmpty())
                folder += u'/' % subfolder;
            if (!QDir().mkpath(folder))
                fail(folder);
            // One folder per pass: names need only differ within it.
            QSet<QString> taken;
            for (qsizetype i = 0; i < names.size() && made < count; ++i, ++made) {
                QString unique = varied(names.at(i), pass);
                // A few names of the list are not of videos; they are given the commonest extension.
                if (!FilenameParser::videoExtensions().contains(QFileInfo(unique).suffix().toLower()))
                    unique += u".mkv"_s;
                const QString name = unique;
                const qsizetype dot = name.lastIndexOf(u'.');
                for (int copy = 2; taken.contains(unique); ++copy)
                    unique = name.first(dot) % u" (%1)"_s.arg(copy) % name.sliced(dot);
                taken.insert(unique);
                QFile file(folder % u'/' % unique);
                if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                    fail(file.fileName());
            }
        }
    }

    QString path() const { return m_dir.path(); }
    qsizetype count() const { return m_count; }

private:
    [[noreturn]] static void fail(const QString& path)
    {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(path));
        std::exit(1);
    }

    QTemporaryDir m_dir;
    qsizetype m_count;
};

// Made once for all the benchmarks that read it, removed at exit.
const ReleaseFolder& sharedFolder(qsizetype count)
{
    static std::map<qsizetype, std::unique_ptr<ReleaseFolder>> folders;
    std::unique_ptr<ReleaseFolder>& folder = folders[count];
    if (!folder)
        folder = std::make_unique<ReleaseFolder>(count);
    return *folder;
}

// No ffprobe, so that nothing is probed and only the model's own work is measured.
AppModel::Services servicesWithoutFFprobe(SettingsStore& settings)
{
    AppModel::Services services;
    services.settings = &settings;
    services.locateFFprobe = [] { return std::optional<QString>(); };
    return services;
}

// A model with its own settings file, as at start-up.
class ModelFixture
{
public:
    ModelFixture()
        : m_settings(m_settingsDir.filePath(u"settings.ini"_s))
    { }

    std::unique_ptr<AppModel> makeModel() { return std::make_unique<AppModel>(servicesWithoutFFprobe(m_settings)); }

private:
    QTemporaryDir m_settingsDir;
    SettingsStore m_settings;
};

bool holdsAll(benchmark::State& state, const AppModel& model, const ReleaseFolder& folder)
{
    if (model.items().size() == folder.count())
        return true;
    state.SkipWithError("the model does not list every file of the folder");
    return false;
}

// A field of /proc/self/status in MB, such as "VmRSS", or a negative number.
double statusMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ':'))
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
    }
    return -1.0;
}

// So that VmHWM tells the peak from here on.
bool resetPeakResidentMemory()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return clearRefs.good();
}

// What a long list costs to keep: resident memory before and after adding a folder of that many
// files to an empty list; the time shown is that of addURLs. Registered before the other benchmarks of
// the model, so that the memory they freed is not reused and hidden from the growth.
void residentMemoryOfList(benchmark::State& state)
{
    const ReleaseFolder folder(state.range(0));
    ModelFixture fixture;
    const std::unique_ptr<AppModel> model = fixture.makeModel();
    // The tables and collation data built once per process are not part of the list's cost.
    {
        const ReleaseFolder few(16);
        fixture.makeModel()->addURLs({few.path()});
    }
    const double before = statusMegabytes("VmRSS");
    if (before < 0) {
        state.SkipWithError("/proc/self/status has no VmRSS");
        return;
    }
    const bool peakKnown = resetPeakResidentMemory();
    for (auto _ : state)
        model->addURLs({folder.path()});
    const double after = statusMegabytes("VmRSS");
    const double peak = statusMegabytes("VmHWM");
    if (!holdsAll(state, *model, folder))
        return;
    state.counters["residentGrowthMB"] = after - before;
    state.counters["bytesPerItem"] = (after - before) * 1024.0 * 1024.0 / static_cast<double>(folder.count());
    if (peakKnown)
        state.counters["peakGrowthMB"] = peak - before;
}
// Once per process: a second run would reuse the memory the first freed and show less growth.
BENCHMARK(residentMemoryOfList)->Arg(100'000)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// A folder dropped on an empty list: collecting, sorting, parsing, analysing, then the first
// names and statuses.
void addFolderOfReleases(benchmark::State& state)
{
    const ReleaseFolder& folder = sharedFolder(state.range(0));
    ModelFixture fixture;
    std::unique_ptr<AppModel> model;
    for (auto _ : state) {
        state.PauseTiming();
        model.reset();
        model = fixture.makeModel();
        state.ResumeTiming();
        model->addURLs({folder.path()});
    }
    if (holdsAll(state, *model, folder))
        state.SetItemsProcessed(state.iterations() * folder.count());
}
BENCHMARK(addFolderOfReleases)->Arg(10'000)->Unit(benchmark::kMillisecond);

// Every name and status again with nothing changed, as after a probe result: rendering,
// planning and the existence tests.
void recomputeAllNames(benchmark::State& state)
{
    const ReleaseFolder& folder = sharedFolder(state.range(0));
    ModelFixture fixture;
    const std::unique_ptr<AppModel> model = fixture.makeModel();
    model->addURLs({folder.path()});
    if (!holdsAll(state, *model, folder))
        return;
    for (auto _ : state)
        model->recompute();
    state.SetItemsProcessed(state.iterations() * folder.count());
}
BENCHMARK(recomputeAllNames)->Arg(10'000)->Unit(benchmark::kMillisecond);

// A keystroke in the template field: the selected template edited, saved, and every name
// recomputed, each edit changing every name.
void recomputeAfterTemplateEdit(benchmark::State& state)
{
    const ReleaseFolder& folder = sharedFolder(state.range(0));
    ModelFixture fixture;
    const std::unique_ptr<AppModel> model = fixture.makeModel();
    model->addURLs({folder.path()});
    if (!holdsAll(state, *model, folder))
        return;
    RenameTemplate edited = model->selectedTemplate();
    const std::array<QString, 2> patterns{edited.pattern % u"x"_s, edited.pattern};
    qint64 rowsChanged = 0;
    QObject::connect(model.get(), &AppModel::itemsUpdated, [&](const QList<int>& rows) { rowsChanged += rows.size(); });
    size_t next = 0;
    for (auto _ : state) {
        edited.pattern = patterns.at(next);
        next = 1 - next;
        model->updateTemplate(edited);
    }
    if (model->templateError()) {
        state.SkipWithError("the edited pattern does not compile");
        return;
    }
    state.counters["rowsChanged"]
        = benchmark::Counter(static_cast<double>(rowsChanged), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * folder.count());
}
BENCHMARK(recomputeAfterTemplateEdit)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace
