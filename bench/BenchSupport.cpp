#include "bench/BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace bench {

namespace {

QTemporaryDir& Scratch() {
  // Created on first use and kept for the whole process, so every FreshFolder path shares one
  // root.
  static QTemporaryDir dir;
  return dir;
}

}  // namespace

QProcess* g_standIn = nullptr;

QString StandInBase() {
  // The lambda runs only on the first call; later calls return the stored address without starting
  // a second process.
  static QString base = [] {
    auto* sim = g_standIn = new QProcess(QCoreApplication::instance());
    sim->setProcessChannelMode(QProcess::SeparateChannels);
    sim->start(QCoreApplication::applicationDirPath() + QStringLiteral("/vehicle-office-sim"),
               {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
                QStringLiteral(VO_SOURCE_DIR "/sim/data")});
    static const QRegularExpression listening(QStringLiteral("listening on (http://\\S+)"));
    QString out;
    // Output can arrive in pieces, so it is gathered until the pattern matches. If 10 s pass with
    // no new output, or the process ends first, the bench exits with status 1.
    while (sim->waitForReadyRead(10000)) {
      out += QString::fromUtf8(sim->readAllStandardOutput());
      if (const auto match = listening.match(out); match.hasMatch()) return match.captured(1);
    }
    std::fprintf(stderr, "bench: the stand-in did not start\n");
    std::exit(1);
  }();
  return base;
}

namespace {

// Children are started by a small process forked before the bench grows: a child's peak memory
// as the kernel reports it includes the memory of whoever forked it.
int g_toLauncher = -1;
int g_fromLauncher = -1;

void WriteText(int fd, const QByteArray& text) {
  const quint32 size = static_cast<quint32>(text.size());
  [[maybe_unused]] auto a = write(fd, &size, sizeof size);
  [[maybe_unused]] auto b = write(fd, text.constData(), size);
}

// A pipe read can return fewer bytes than asked, so the loop reads until the size is reached. It
// answers false on end of file or error, which ends the launcher's loop.
bool ReadText(int fd, QByteArray& text) {
  quint32 size = 0;
  if (read(fd, &size, sizeof size) != sizeof size) return false;
  text.resize(size);
  for (quint32 done = 0; done < size;) {
    const auto n = read(fd, text.data() + done, size - done);
    if (n <= 0) return false;
    done += static_cast<quint32>(n);
  }
  return true;
}

// The launcher: reads a program path and its environment (NUL-separated), runs it to its end
// and answers with the figures.
[[noreturn]] void ServeLaunches(int in, int out) {
  QByteArray path, environment;
  while (ReadText(in, path) && ReadText(in, environment)) {
    std::vector<char*> envp;
    // Each entry ends at its own NUL, because RunProgram appends '\0' after every variable.
    for (char* entry = environment.data(); entry < environment.data() + environment.size(); entry += strlen(entry) + 1)
      envp.push_back(entry);
    envp.push_back(nullptr);
    char* argv[] = {path.data(), nullptr};
    // If the spawn fails, the defaults are sent back: zero figures and status -1.
    ChildRun run;
    timespec begin{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &begin);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, path.constData(), &actions, nullptr, argv, envp.data()) == 0) {
      int status = 0;
      rusage usage{};
      wait4(pid, &status, 0, &usage);
      clock_gettime(CLOCK_MONOTONIC, &end);
      run.wallSeconds = (end.tv_sec - begin.tv_sec) + (end.tv_nsec - begin.tv_nsec) / 1e9;
      run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                       usage.ru_stime.tv_usec / 1e6;
      // ru_maxrss is in KiB on Linux, so 204800 becomes 200 MiB.
      run.peakMiB = usage.ru_maxrss / 1024.0;
      // A program ended by a signal reports -1, the same as a failed spawn.
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The raw bytes of the struct are sent; the forked parent reads them with the same layout.
    WriteText(out, QByteArray(reinterpret_cast<const char*>(&run), sizeof run));
  }
  _exit(0);
}

}  // namespace

void StartLauncher() {
  int requests[2], answers[2];
  // If a pipe cannot be made, the descriptors stay -1 and every RunProgram returns the default
  // ChildRun.
  if (pipe(requests) != 0 || pipe(answers) != 0) return;
  if (fork() == 0) {
    close(requests[1]);
    close(answers[0]);
    ServeLaunches(requests[0], answers[1]);
  }
  close(requests[0]);
  close(answers[1]);
  g_toLauncher = requests[1];
  g_fromLauncher = answers[0];
}

void StopStandIn() {
  if (!g_standIn) return;
  g_standIn->kill();
  g_standIn->waitForFinished();
}

ChildRun RunProgram(const QString& name, const std::vector<std::pair<QString, QString>>& env) {
  QByteArray environment;
  for (char** e = environ; *e; ++e) environment += QByteArray(*e) + '\0';
  for (const auto& [key, value] : env) environment += (key + QLatin1Char('=') + value).toLocal8Bit() + '\0';
  ChildRun run;
  // The environment is built first, but nothing is sent without a launcher.
  if (g_toLauncher < 0) return run;
  WriteText(g_toLauncher, (QCoreApplication::applicationDirPath() + QLatin1Char('/') + name).toLocal8Bit());
  WriteText(g_toLauncher, environment);
  QByteArray answer;
  // A failed or wrong-sized answer leaves status -1.
  if (ReadText(g_fromLauncher, answer) && answer.size() == sizeof run) std::memcpy(&run, answer.constData(), sizeof run);
  return run;
}

QString FreshFolder(const QString& prefix) {
  static int counter = 0;
  // The counter keeps names apart: the first "photo" folder is photo-1 and the next is photo-2.
  const QString path = Scratch().path() + QStringLiteral("/%1-%2").arg(prefix).arg(++counter);
  QDir().mkpath(path);
  return path;
}

}  // namespace bench
