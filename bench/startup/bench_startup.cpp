// Start-up of the whole app against a bare Qt widgets window (bench_bare), both
// timed as whole processes from launch through their first painted frame to
// exit, run in turn so that both see the same machine load.
//
//   bench_startup [--pin] [--app PATH] [runs]
//
// Then it runs the app without the exit switch, samples its resident memory from
// outside until it has settled (every tab made after the first frame, the start-up
// done) and ends it: the memory of the running app, split into heap and other
// anonymous memory, libraries, the mapped drawings of the art cache and the rest.
//
// --app times another build of the app (one that has the same exit switch) instead.
// The app is the real executable, ended by TALLOWEN_EXIT_AFTER_FIRST_FRAME=1,
// with a scratch home so that no record or art cache of the user's is read or
// written. Its first start renders and keeps every drawing, as a new user's
// first start does; that start is reported on its own and the timed runs start
// from the kept drawings. The first start is then timed again, many times in turn
// with the bare window, each from a home of its own whose cache is emptied before
// every run (the renderings and the symbols read from the drawings), so that its
// median is set against the bare window's as the other figures are. Under a display
// (DISPLAY set) both draw real windows; without one, offscreen.

#include "../support/Pinning.h"
#include "../support/Timing.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>

extern char **environ;

namespace {
struct Run
{
    double ms = 0;
    double peakMiB = 0;
    bool ok = false;
};

QList<QByteArray> childEnvironment(const QString &home, bool app)
{
    QList<QByteArray> env;
    for (char **e = environ; *e; ++e) {
        const QByteArray entry(*e);
        for (const char *drop : {"HOME=", "XDG_DATA_HOME=", "XDG_CACHE_HOME=", "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=",
                                 "TALLOWEN_EXIT_AFTER_FIRST_FRAME="})
            if (entry.startsWith(drop))
                goto skip;
        env << entry;
    skip:;
    }
    const QByteArray h = QFile::encodeName(home);
    env << "HOME=" + h << "XDG_DATA_HOME=" + h + "/data"
        << "XDG_CACHE_HOME=" + h + "/cache"
        << "XDG_CONFIG_HOME=" + h + "/config"
        << "XDG_RUNTIME_DIR=" + h + "/runtime";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        env << "QT_QPA_PLATFORM=offscreen";
    if (app)
        env << "TALLOWEN_EXIT_AFTER_FIRST_FRAME=1";
    return env;
}

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The environment as posix_spawn takes it; the entries must outlive the launch.
QList<char *> pointersTo(const QList<QByteArray> &env)
{
    QList<char *> envp;
    for (const QByteArray &e : env)
        envp << const_cast<char *>(e.constData());
    envp << nullptr;
    return envp;
}

// Starts `program` without arguments, its warnings (no runtime folder, fonts) and, if
// asked, its output sent nowhere: they are not part of the figures. 0 if it did not start.
pid_t launch(const char *program, QList<char *> &envp, bool quietOutput)
{
    char *argv[] = {const_cast<char *>(program), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quietOutput)
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return spawned ? pid : 0;
}

Run runOnce(const char *program, const QList<QByteArray> &env)
{
    QList<char *> envp = pointersTo(env);
    Run r;
    const double start = now();
    const pid_t pid = launch(program, envp, false);
    if (!pid)
        return r;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.ms = now() - start;
    r.peakMiB = usage.ru_maxrss / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

// Resident memory of a running process, in MiB, by kind of mapping.
struct Resident
{
    double total = 0, anonymous = 0, libraries = 0, art = 0, other = 0;
};

Resident residentOf(pid_t pid)
{
    Resident r;
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly))
        return r;
    QByteArray mapping;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        if (!std::isupper(uchar(line.at(0)))) {
            // "start-end perms offset dev inode [path]"
            const QList<QByteArray> fields = line.simplified().split(' ');
            mapping = fields.size() > 5 ? fields.mid(5).join(' ') : QByteArray();
            continue;
        }
        if (!line.startsWith("Rss:"))
            continue;
        const double mib = line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024;
        r.total += mib;
        if (mapping.isEmpty() || mapping == "[heap]")
            r.anonymous += mib;
        else if (mapping.contains(".so"))
            r.libraries += mib;
        else if (mapping.endsWith(".art"))
            r.art += mib;
        else
            r.other += mib;
    }
    return r;
}

double vmRssMiB(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

// Runs the app until its resident memory has settled: at least 1.5 s after launch, and
// no sample of the last second more than 0.5 MiB from the latest. Gives up after 20 s.
std::optional<Resident> settledResident(const char *program, const QList<QByteArray> &env)
{
    QList<char *> envp = pointersTo(env);
    const pid_t pid = launch(program, envp, true);
    if (!pid)
        return std::nullopt;
    const double start = now();
    constexpr int perSecond = 20;
    QList<double> samples;
    std::optional<Resident> settled;
    while (now() - start < 20000) {
        timespec pause{0, 1000000000L / perSecond};
        nanosleep(&pause, nullptr);
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return std::nullopt; // it ended by itself
        samples << vmRssMiB(pid);
        if (now() - start < 1500 || samples.size() < perSecond)
            continue;
        const double latest = samples.last();
        const bool still = std::all_of(samples.end() - perSecond, samples.end(),
                                       [&](double v) { return std::abs(v - latest) <= 0.5; });
        if (still) {
            settled = residentOf(pid);
            break;
        }
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return settled;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string pinning = pinIfAsked(argc, argv);
    int runs = 21;
    QByteArray appPath = TALLOWEN_APP_PATH;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--app" && i + 1 < argc)
            appPath = argv[++i];
        else if (const int n = QByteArray(argv[i]).toInt(); n > 0)
            runs = std::max(n, 20);
    }
    const char *app = appPath.constData();

    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QList<QByteArray> appEnv = childEnvironment(home.path(), true);
    const QList<QByteArray> bareEnv = childEnvironment(home.path(), false);

    const Run first = runOnce(app, appEnv);
    if (!first.ok) {
        std::fprintf(stderr, "the app did not start and end cleanly: %s\n", app);
        return 1;
    }
    // One unmeasured start of the bare window too, so that both are timed from a
    // warm file cache.
    runOnce(TALLOWEN_BARE_PATH, bareEnv);

    Samples appMs, bareMs, appPeak, barePeak;
    int failed = 0;
    for (int i = 0; i < runs; ++i) {
        // Alternate which goes first, so neither always follows the other.
        for (int k = 0; k < 2; ++k) {
            const bool isApp = (i + k) % 2 == 0;
            const Run r = runOnce(isApp ? app : TALLOWEN_BARE_PATH, isApp ? appEnv : bareEnv);
            failed += r.ok ? 0 : 1;
            (isApp ? appMs : bareMs).add(r.ms);
            (isApp ? appPeak : barePeak).add(r.peakMiB);
        }
    }

    // First starts, each with nothing cached, from a home of their own so that the
    // timed runs above keep their drawings.
    constexpr int firstRuns = 11;
    QTemporaryDir firstHome;
    QDir(firstHome.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(firstHome.path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QList<QByteArray> firstEnv = childEnvironment(firstHome.path(), true);
    const QString firstCache = firstHome.path() + QStringLiteral("/cache");
    Samples firstMs, firstBareMs;
    for (int i = 0; i < firstRuns; ++i) {
        for (int k = 0; k < 2; ++k) {
            const bool isApp = (i + k) % 2 == 0;
            if (isApp && QFileInfo::exists(firstCache) && !QDir(firstCache).removeRecursively()) {
                std::fprintf(stderr, "the cache of a first start could not be emptied: %s\n", qPrintable(firstCache));
                return 1;
            }
            const Run r = runOnce(isApp ? app : TALLOWEN_BARE_PATH, isApp ? firstEnv : bareEnv);
            failed += r.ok ? 0 : 1;
            (isApp ? firstMs : firstBareMs).add(r.ms);
        }
    }
    const double firstRatio = firstMs.median() / firstBareMs.median();

    const double appMedian = appMs.median(), bareMedian = bareMs.median();
    const double peak = appPeak.worst();
    const double ratio = appMedian / bareMedian;
    std::printf("start-up, launch to first painted frame to exit, whole "
                "processes, %d runs each in turn\n",
                runs);
    std::printf("  %s; %s; the machine may be shared, so take the medians\n", pinning.c_str(),
                qEnvironmentVariableIsEmpty("DISPLAY") || qgetenv("QT_QPA_PLATFORM") == "offscreen"
                    ? "offscreen"
                    : "real windows on the display");
    std::printf("  app, first start (drawings rendered and kept): %7.1f ms  peak "
                "%5.1f MiB\n",
                first.ms, first.peakMiB);
    std::printf("  app, first starts (caches emptied), %d runs in turn with the bare window: min %7.1f ms  median "
                "%7.1f ms; bare window median %7.1f ms\n",
                firstRuns, firstMs.best(), firstMs.median(), firstBareMs.median());
    std::printf("  first start ratio of medians: %.2f  (goal: at most 2.50)  %s\n", firstRatio,
                firstRatio <= 2.5 ? "met" : "MISSED");
    std::printf("  app:        min %7.1f ms  median %7.1f ms  peak memory median "
                "%5.1f MiB, most %5.1f MiB\n",
                appMs.best(), appMedian, appPeak.median(), peak);
    std::printf("  bare window: min %7.1f ms  median %7.1f ms  peak memory "
                "median %5.1f MiB\n",
                bareMs.best(), bareMedian, barePeak.median());
    std::printf("  ratio of medians: %.2f  (goal: at most 1.50)  %s\n", ratio, ratio <= 1.5 ? "met" : "MISSED");
    std::printf("  app peak memory goal: at most 60 MiB  %s\n", peak <= 60 ? "met" : "MISSED");

    // The running app, every tab made and the start-up settled.
    constexpr int settledRuns = 5;
    QList<Resident> running;
    for (int i = 0; i < settledRuns; ++i)
        if (const std::optional<Resident> r = settledResident(app, bareEnv))
            running << *r;
    if (running.isEmpty()) {
        std::printf("  the running app's memory did not settle within 20 s\n");
        return 1;
    }
    std::sort(running.begin(), running.end(), [](const Resident &a, const Resident &b) { return a.total < b.total; });
    const Resident &mid = running.at(running.size() / 2);
    std::printf("  running app, every tab made, settled (median of %lld runs): %5.1f MiB resident\n",
                static_cast<long long>(running.size()), mid.total);
    std::printf("    heap and other anonymous %5.1f MiB, libraries %5.1f MiB, mapped drawings %4.1f MiB, "
                "other files %4.1f MiB\n",
                mid.anonymous, mid.libraries, mid.art, mid.other);
    std::printf("  running app memory goal: at most 60 MiB  %s\n", mid.total <= 60 ? "met" : "MISSED");
    if (failed)
        std::printf("  %d runs did not end cleanly\n", failed);
    return failed ? 1 : 0;
}
