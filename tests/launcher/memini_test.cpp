// The launcher's reading and writing rules for Tessvik.ini.
#include <QTest>

#include "launcher_support.h"
#include "memini.h"

class MemIniTest : public QObject {
    Q_OBJECT
private slots:
    void readsWhatEitherProgramWrites();
    void writesInPlaceAndAppends();
    void erasedSectionReappearsAtTheEnd();
    void wideBlanks();
    void integers_data();
    void integers();
};

void MemIniTest::readsWhatEitherProgramWrites() {
    // Converter style (" = ", lower-case keys), LF and CR line ends, comments, a stray line before
    // the first section, a repeated header in another case, a line without "=".
    QByteArray bytes =
        "\xEF\xBB\xBF"
        "stray=1\n; comment\r\n[main]\r\n  top = 10 \r\npdfout = 0\r\n\r\n[Model]\rlonely line\r"
        "unit1=FT-1\n[MAIN]\nfilename = /home/ham/申請.zip\n# not a comment here\n";
    TMemIniFile ini = ParsedIni(bytes);
    QCOMPARE(ini.ReadInteger("MAIN", "TOP", -1), 10);
    QCOMPARE(ini.ReadBool("main", "PDFOut", true), false);
    QCOMPARE(ini.ReadString("main", "filename", ""), QString("/home/ham/申請.zip"));
    QCOMPARE(ini.ReadString("main", "# not a comment here", "x"), QString("x"));  // stored, but has no "="
    QCOMPARE(ini.ReadString("main", "stray", "none"), QString("none"));
    QCOMPARE(ini.ReadString("model", "unit1", ""), QString("FT-1"));
    using Pairs = QList<QPair<QString, QString>>;
    QCOMPARE(ini.ReadSectionValues("Model"), (Pairs{{"", ""}, {"unit1", "FT-1"}}));
    QVERIFY(ini.ReadSectionValues("absent").isEmpty());
}

void MemIniTest::writesInPlaceAndAppends() {
    TMemIniFile ini = ParsedIni("[main]\r\npdfout = 1\r\nlicense = 関東第1234号\r\n\r\n[TETUZUKI]\r\nD051 = 開設\r\n");
    ini.WriteBool("main", "PDFOut", false);            // replaces the lower-case entry where it stands
    ini.WriteInteger("MAIN", "top", 0x20);             // new key: end of the existing section
    ini.WriteString("関東第1234号", "unit1", "IC-1");  // new section: end of the file
    QCOMPARE(ini.ToBytes(), IniBytes({"[main]", "PDFOut=0", "license=関東第1234号", "top=32", "", "[TETUZUKI]",
                                      "D051=開設", "", "[関東第1234号]", "unit1=IC-1", ""}));
}

void MemIniTest::erasedSectionReappearsAtTheEnd() {
    TMemIniFile ini = ParsedIni("[lic]\nunit1=a\n[main]\ntop=1\n");
    ini.EraseSection("LIC");
    QVERIFY(!ini.SectionExists("lic"));
    ini.WriteString("lic", "unit2", "b");
    QCOMPARE(ini.ToBytes(), IniBytes({"[main]", "top=1", "", "[lic]", "unit2=b", ""}));
    TMemIniFile empty;
    QCOMPARE(empty.ToBytes(), QByteArray("\xEF\xBB\xBF"));
}

// Japanese editors put the wide blank U+3000 where others put a space; it trims like one.
void MemIniTest::wideBlanks() {
    TMemIniFile ini = ParsedIni(
        "\u3000[main]\u3000\r\n\u3000; note\r\ncallsign\u3000=\u3000JA1ZZZ\u3000\r\n"
        "\u3000\r\napplication = 開設\r\n");
    QCOMPARE(ini.ReadString("main", "callsign", ""), QString("JA1ZZZ"));
    QCOMPARE(ini.ReadString("main", "application", ""), QString("開設"));
    QCOMPARE(ini.ReadSectionValues("main").size(), 2);
}

void MemIniTest::integers_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("asInteger");  // default -1
    QTest::addColumn<bool>("asBool");    // default true
    QTest::newRow("decimal") << "12" << 12 << true;
    QTest::newRow("zero") << "0" << 0 << false;
    QTest::newRow("negative") << "-3" << -3 << true;
    QTest::newRow("plus sign") << "+5" << 5 << true;
    QTest::newRow("hex") << "0x1F" << 31 << true;
    QTest::newRow("hex zero") << "0X0" << 0 << false;
    QTest::newRow("True is no integer") << "True" << -1 << true;
    QTest::newRow("word") << "yes" << -1 << true;
    QTest::newRow("empty") << "" << -1 << true;
    QTest::newRow("fraction") << "1.5" << -1 << true;
    QTest::newRow("bare 0x") << "0x" << -1 << true;
    QTest::newRow("inner blank") << "1 2" << -1 << true;
    QTest::newRow("too large") << "99999999999" << -1 << true;
}

void MemIniTest::integers() {
    QFETCH(QString, stored);
    QFETCH(int, asInteger);
    QFETCH(bool, asBool);
    TMemIniFile ini = ParsedIni(("[main]\nkey=" + stored + "\n").toUtf8());
    QCOMPARE(ini.ReadInteger("main", "key", -1), asInteger);
    QCOMPARE(ini.ReadBool("main", "key", true), asBool);
}

QTEST_GUILESS_MAIN(MemIniTest)
#include "memini_test.moc"
