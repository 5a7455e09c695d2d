// `orvane [FILE]`: the arguments, the terminal answers that need no display, and a file named on
// the command line converted at once by the real program.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "command_line.h"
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
    void parse_data();
    void parse();
    void answersWithoutADisplay();
    void fileIsConvertedAtOnce();
};

void CommandLineTest::parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::newRow("nothing") << QStringList{} << int(OrvaneCommand::Window) << "";
    QTest::newRow("relative file") << QStringList{"in/申請.zip"} << int(OrvaneCommand::Window)
                                   << "/home/ham/in/申請.zip";
    QTest::newRow("absolute file") << QStringList{"/data/a.xml"} << int(OrvaneCommand::Window) << "/data/a.xml";
    QTest::newRow("dots cleaned") << QStringList{"../x/./a.zip"} << int(OrvaneCommand::Window) << "/home/x/a.zip";
    QTest::newRow("help") << QStringList{"--help"} << int(OrvaneCommand::Help) << "";
    QTest::newRow("-h after a file") << QStringList{"a.zip", "-h"} << int(OrvaneCommand::Help) << "";
    QTest::newRow("version") << QStringList{"--version"} << int(OrvaneCommand::Version) << "";
    QTest::newRow("a file that looks like an option")
        << QStringList{"--", "-a.zip"} << int(OrvaneCommand::Window) << "/home/ham/-a.zip";
    QTest::newRow("--help as a file name")
        << QStringList{"--", "--help"} << int(OrvaneCommand::Window) << "/home/ham/--help";
    QTest::newRow("unknown option") << QStringList{"--fast"} << int(OrvaneCommand::Wrong) << "";
    QTest::newRow("two files") << QStringList{"a.zip", "b.zip"} << int(OrvaneCommand::Wrong) << "";
    QTest::newRow("empty name") << QStringList{""} << int(OrvaneCommand::Wrong) << "";
}

void CommandLineTest::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(int, kind);
    QFETCH(QString, file);
    OrvaneCommand c = ParseOrvaneCommand(arguments, "/home/ham");
    QCOMPARE(int(c.kind), kind);
    QCOMPARE(c.file, file);
    QCOMPARE(c.problem.isEmpty(), kind != OrvaneCommand::Wrong);
    QCOMPARE(AsksForTerminalAnswer(arguments), kind == OrvaneCommand::Help || kind == OrvaneCommand::Version);
}

void CommandLineTest::answersWithoutADisplay() {
    Run help = RunOrvane({"--help"}, Terminal());
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.startsWith("Usage: orvane [FILE]\n"), qPrintable(help.out + help.err));
    Run version = RunOrvane({"-v"}, Terminal());
    QCOMPARE(version.exitCode, 0);
    QVERIFY2(version.out.startsWith("Orvane "), qPrintable(version.out + version.err));
    QProcessEnvironment japanese = Terminal();
    japanese.insert("LANG", "ja_JP.UTF-8");
    Run helpJa = RunOrvane({"--help"}, japanese);
    QCOMPARE(helpJa.exitCode, 0);
    QVERIFY2(helpJa.out.startsWith("使い方: orvane"), qPrintable(helpJa.out + helpJa.err));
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
