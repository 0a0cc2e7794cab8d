/*
 * Checks how running apps are found from a process table laid out like /proc. FakeProcesses builds
 * such a table in a temporary folder, and ProcessTable is pointed at it instead of the real one.
 * The first test checks the rules for one process at a time, the second the listing of several,
 * and the last when a process is read again. Its steps depend on one another, because a single
 * ProcessTable keeps what it learned between calls.
 */
#include "ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A process table of the kernel's shape: <root>/<id>/exe, a link to the
// program, and <root>/<id>/cmdline, the arguments each ended by a NUL.
class FakeProcesses {
public:
    QString root() const { return m_dir.path(); }

    // Also used to change a process in place: the folder stays and its contents are replaced. The
    // program need not exist, since a symbolic link may point to nothing. An empty executable
    // leaves the link out, which stands for a program that cannot be read.
    void add(qint64 processID, const QString& executable, const QStringList& arguments = {})
    {
        const QString folder = m_dir.filePath(QString::number(processID));
        QDir().mkpath(folder);
        // QFile::link() fails if the name is taken, so the old link has to go first.
        QFile::remove(folder + u"/exe"_s);
        if (!executable.isEmpty())
            QFile::link(executable, folder + u"/exe"_s);
        QFile cmdline(folder + u"/cmdline"_s);
        cmdline.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QString& argument : arguments)
            cmdline.write(argument.toUtf8() + '\0');
    }

    // The process ends; a new one may get its id (and a new folder).
    void end(qint64 processID)
    {
        // Renamed, not deleted: while the old folder exists, a new one for the same id cannot be
        // given its inode number. The new name is not a number, so the table no longer takes it
        // for a process.
        QDir(m_dir.path()).rename(QString::number(processID), u"ended-%1"_s.arg(processID));
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

class TestProcessTable : public QObject {
    Q_OBJECT

private slots:
    void programOfAProcess_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("bundle");

        const QString editor = u"/Apps/Editor.app"_s;
        const QString tool = u"/Apps/Tool.app/Contents/MacOS/tool"_s;
        QTest::newRow("executable in a bundle")
            << editor + u"/Contents/MacOS/Editor"_s << QStringList() << editor + u"/Contents/MacOS/Editor"_s << editor;
        // The innermost bundle counts: the helper's own, not the editor's around it.
        QTest::newRow("helper app inside an app")
            << editor + u"/Contents/Frameworks/Helper.app/Contents/MacOS/Helper"_s << QStringList()
            << editor + u"/Contents/Frameworks/Helper.app/Contents/MacOS/Helper"_s
            << editor + u"/Contents/Frameworks/Helper.app"_s;
        // Linux adds " (deleted)" to the link's target once the file is gone. The ending has to be
        // cut off, or the path would name no program.
        QTest::newRow("executable removed since it started")
            << editor + u"/Contents/MacOS/Editor (deleted)"_s << QStringList() << editor + u"/Contents/MacOS/Editor"_s
            << editor;
        QTest::newRow("script run by its interpreter")
            << u"/usr/bin/dash"_s << QStringList{u"/bin/sh"_s, tool} << tool << u"/Apps/Tool.app"_s;
        // Linux passes whatever follows the interpreter on a script's first line as one argument,
        // so the script comes second or third on the command line, counting the interpreter.
        QTest::newRow("script with an option on its first line")
            << u"/usr/bin/dash"_s << QStringList{u"/bin/sh"_s, u"-e"_s, tool} << tool << u"/Apps/Tool.app"_s;
        // With two options before it the path is too far back to be the script of such a line, so
        // it is ignored.
        QTest::newRow("script named third")
            << u"/usr/bin/dash"_s << QStringList{u"/bin/sh"_s, u"-e"_s, u"-x"_s, tool} << QString() << QString();
        // The file lies in the bundle but not in Contents/MacOS, so it is something being edited,
        // not a program being run.
        QTest::newRow("bundle file handed to another program")
            << u"/usr/bin/vi"_s << QStringList{u"vi"_s, u"/Apps/Tool.app/Contents/Info.plist"_s} << QString() << QString();
        QTest::newRow("relative script path")
            << u"/usr/bin/dash"_s << QStringList{u"sh"_s, u"Tool.app/Contents/MacOS/tool"_s} << QString() << QString();
        // The three steps up lead from MacOS to /Apps, so the path means /Apps/x, although its
        // text starts like one inside the bundle.
        QTest::newRow("script path leading out of the bundle")
            << u"/usr/bin/dash"_s << QStringList{u"sh"_s, u"/Apps/Tool.app/Contents/MacOS/../../../x"_s} << QString()
            << QString();
        QTest::newRow("program outside any bundle")
            << u"/usr/bin/sleep"_s << QStringList{u"sleep"_s, u"30"_s} << QString() << QString();
        // Without a readable program the arguments alone are not enough, even if they name a
        // script in a bundle.
        QTest::newRow("unreadable program (another user's)") << QString() << QStringList{tool} << QString() << QString();
    }

    void programOfAProcess()
    {
        QFETCH(QString, executable);
        QFETCH(QStringList, arguments);
        QFETCH(QString, program);
        QFETCH(QString, bundle);
        FakeProcesses processes;
        processes.add(42, executable, arguments);

        const ProcessTable table(processes.root());
        const auto found = table.program(42);
        // An empty program in a row means that no app is expected; looking up one id and listing
        // them all must agree on that.
        if (program.isEmpty()) {
            QCOMPARE(found, std::nullopt);
            QVERIFY(table.programs().isEmpty());
            return;
        }
        const ProcessTable::Program expected{42, program, bundle};
        QCOMPARE(found, expected);
        QCOMPARE(table.programs(), QList<ProcessTable::Program>{expected});
    }

    void listsOnlyProcessesThatRunApps()
    {
        FakeProcesses processes;
        processes.add(7, u"/Apps/A.app/Contents/MacOS/A"_s);
        processes.add(8, u"/usr/bin/sleep"_s);
        processes.add(9, u"/Apps/B.app/Contents/MacOS/B"_s);
        // A folder whose name is not a number is no process and must not turn up in the list.
        QDir(processes.root()).mkdir(u"self-not-a-process"_s);

        QList<ProcessTable::Program> programs = ProcessTable(processes.root()).programs();
        // The order of the list is not part of what is checked, so it is sorted by id first.
        std::sort(programs.begin(), programs.end(), [](const auto& a, const auto& b) { return a.processID < b.processID; });
        QCOMPARE(programs, (QList<ProcessTable::Program>{{7, u"/Apps/A.app/Contents/MacOS/A"_s, u"/Apps/A.app"_s},
                                                         {9, u"/Apps/B.app/Contents/MacOS/B"_s, u"/Apps/B.app"_s}}));
        // Process 8 exists but runs nothing from a bundle, and there is no process 10; both give
        // the same empty answer.
        QCOMPARE(ProcessTable(processes.root()).program(8), std::nullopt);
        QCOMPARE(ProcessTable(processes.root()).program(10), std::nullopt);
    }

    // The table is read every two seconds: a process is looked at again only
    // once it runs another program, or its id went to a new process.
    void aProcessIsReadAgainOnlyWhenItChanged()
    {
        FakeProcesses processes;
        const QString tool = u"/Apps/Tool.app/Contents/MacOS/tool"_s;
        const ProcessTable::Program runsTool{5, tool, u"/Apps/Tool.app"_s};
        processes.add(5, u"/usr/bin/dash"_s, {u"/bin/sh"_s, tool});
        // One table is used throughout; a new one for each step would have nothing remembered to
        // test.
        const ProcessTable table(processes.root());
        QCOMPARE(table.programs(), QList<ProcessTable::Program>{runsTool});

        // Its arguments are not read again while it runs the same program...
        processes.add(5, u"/usr/bin/dash"_s, {u"/bin/sh"_s, u"/tmp/other"_s});
        // add() made a new link with the same target, so what counts is the program it names, not
        // the link itself. The old answer stands although the arguments have changed.
        QCOMPARE(table.programs(), QList<ProcessTable::Program>{runsTool});
        // ...but are once it runs another one,
        processes.add(5, u"/usr/bin/bash"_s, {u"/bin/bash"_s, u"/tmp/other"_s});
        QVERIFY(table.programs().isEmpty());
        processes.add(5, u"/usr/bin/dash"_s, {u"/bin/sh"_s, tool});
        QCOMPARE(table.programs(), QList<ProcessTable::Program>{runsTool});
        // and a new process under the same id is read afresh.
        processes.end(5);
        processes.add(5, u"/usr/bin/dash"_s, {u"/bin/sh"_s, u"/tmp/other"_s});
        // The program is dash, as before, so only the new folder tells that this is another
        // process. Remembering by id and program alone would still report the tool.
        QVERIFY(table.programs().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProcessTable)
#include "tst_ProcessTable.moc"
