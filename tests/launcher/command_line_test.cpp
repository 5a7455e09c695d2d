// The program `orvane [FILE]`: the terminal answers that need no display, in the language of the
// locale, and a file named on the command line converted at once. The arguments' rules are the
// core's and tested there.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "launcher_support.h"

namespace {

struct Run {
    int exitCode = -1;
    QString out, err;
};

Run RunOrvane(const QStringList& arguments, const QProcessEnvironment& env, const QString& dir = {}) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!dir.isEmpty()) p.setWorkingDirectory(dir);
    p.start(ORVANE_EXE, arguments);
    Run r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// No display at all and the C locale: a terminal on a server.
QProcessEnvironment Terminal() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(name);
    env.insert("LANG", "C");
    return env;
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void answersWithoutADisplay();
    void fileIsConvertedAtOnce();
};

void CommandLineTest::answersWithoutADisplay() {
    Run help = RunOrvane({"--help"}, Terminal());
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.startsWith("Usage: orvane [FILE]\n"), qPrintable(help.out + help.err));
    Run version = RunOrvane({"-v"}, Terminal());
    QCOMPARE(version.exitCode, 0);
    QVERIFY2(version.out.startsWith("Orvane "), qPrintable(version.out + version.err));
    // Japanese under a Japanese locale, whichever of the variables says so; LC_ALL decides over
    // LC_MESSAGES, and that over LANG.
    struct Locale {
        const char *lang, *messages, *all;
        bool japanese;
    };
    for (const Locale& l : {Locale{"ja_JP.UTF-8", "", "", true}, Locale{"C", "ja_JP.UTF-8", "", true},
                            Locale{"C", "", "ja_JP.UTF-8", true}, Locale{"ja_JP.UTF-8", "", "C", false},
                            Locale{"ja_JP.UTF-8", "C", "", false}, Locale{"en_US.UTF-8", "", "", false}}) {
        QProcessEnvironment env = Terminal();
        env.insert("LANG", l.lang);
        if (*l.messages) env.insert("LC_MESSAGES", l.messages);
        if (*l.all) env.insert("LC_ALL", l.all);
        Run help = RunOrvane({"--help"}, env);
        QCOMPARE(help.exitCode, 0);
        QVERIFY2(help.out.startsWith(l.japanese ? "使い方: orvane [ファイル]\n" : "Usage: orvane [FILE]\n"),
                 qPrintable(QString("%1/%2/%3: ").arg(l.lang, l.messages, l.all) + help.out + help.err));
    }
    // A wrong argument is told on standard error, with the usage, before any window opens.
    QProcessEnvironment offscreen = Terminal();
    offscreen.insert("QT_QPA_PLATFORM", "offscreen");
    Run wrong = RunOrvane({"--fast"}, offscreen);
    QCOMPARE(wrong.exitCode, 2);
    QVERIFY2(wrong.err.contains("unknown option --fast") && wrong.err.contains("Usage:"), qPrintable(wrong.err));
}

// `orvane FILE` from another folder: the relative name is taken against that folder and converted
// at once. The stand-in converter records its arguments and then ends the window.
void CommandLineTest::fileIsConvertedAtOnce() {
    TempCwd cwd;
    QDir().mkpath(cwd.file("apps"));
    WriteFile(cwd.file("apps/shinsei.zip"), "PK");
    InstallScript(cwd.file("Tessvik"),
                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n"
                  "kill -TERM $PPID\n");
    QProcessEnvironment env = Terminal();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    Run run = RunOrvane({"apps/shinsei.zip"}, env, cwd.path());
    QVERIFY2(run.exitCode != -1, "Orvane did not end");
    QCOMPARE(QString::fromUtf8(ReadFile(cwd.file("args.txt"))).split('\n', Qt::SkipEmptyParts),
             (QStringList{cwd.file("apps/shinsei.zip"), "-o", cwd.file("apps/shinsei.pdf"), "-b"}));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
