#pragma once

// What a test starts ends with the test process, however that ends: its own
// destructor, a failed assertion, a sanitizer's abort or ctest's timeout kill.
#include <QProcess>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace child_process {

// The child gets SIGKILL from the kernel when this process goes (on Linux;
// elsewhere the QProcess's own destructor is all there is). Call before start().
inline void endsWithTheTest(QProcess& process) {
#ifdef Q_OS_LINUX
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent went between fork and prctl: nobody is left to stop us.
        if (::getppid() != parent) ::_exit(127);
    });
#else
    Q_UNUSED(process);
#endif
}

// The same for the test process itself: it ends when its runner (ctest, a
// shell ctest started) is gone, so none runs on unseen after a timeout.
inline void endWithTheRunner() {
#ifdef Q_OS_LINUX
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
}

// Sends `signal` to the process while it runs; returns whether it did. A
// process that has ended has no id (QProcess answers 0), and kill(0, ...)
// would signal the whole process group: the test program and its ctest.
inline bool signalWhileRunning(QProcess& process, int signal) {
#ifdef Q_OS_LINUX
    const qint64 pid = process.processId();
    if (process.state() == QProcess::NotRunning || pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), signal) == 0;
#else
    Q_UNUSED(process);
    Q_UNUSED(signal);
    return false;
#endif
}

} // namespace child_process
