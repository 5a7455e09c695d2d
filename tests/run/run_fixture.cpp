/*
 * Builds the inputs and settings the run tests share. Abolition reads the d055_run.xml fixture,
 * and WithProcedure swaps its procedure ID. IniAfterEarlierRun turns the fixture settings file
 * into one left by an earlier run that converted kEarlierFile and then failed with error 3. Each
 * RunBox writes that file before any run, and Saved reads the settings back afterwards.
 */
#include "run_fixture.h"

#include "fixture_zip.h"

namespace runfixture {

std::string Abolition() { return fixture::Read("d055_run.xml"); }

std::string WithProcedure(const std::string& id) {
    std::string doc = Abolition();
    const std::string from = "<m:手続ID>D055</m:手続ID>";
    // Only the first D055 procedure tag is replaced: WithProcedure("D099") gives
    // <m:手続ID>D099</m:手続ID>.
    doc.replace(doc.find(from), from.size(), "<m:手続ID>" + id + "</m:手続ID>");
    return doc;
}

std::string IniAfterEarlierRun() {
    Settings s = Settings::FromBytes(runtest::ReadFile(std::string(RUN_FIXTURES) + "/Tessvik.ini"));
    s.Set("main", "filename", kEarlierFile);
    s.Set("main", "application", "無線局再免許申請書");
    s.Set("main", "license", "関ア第1号");
    s.Set("main", "callsign", "JA1AAA");
    s.Set("Args", "infilename", kEarlierFile);
    s.Set("ERROR", "error", "0003");
    s.Set("ERROR", "message", "Input file doesn't exist. \"gone.zip\"");
    return s.Serialize();
}

Settings Saved(const runtest::Sandbox& box) { return Settings::FromBytes(runtest::ReadFile(box.ini())); }

RunBox::RunBox() : runtest::Sandbox(TESSVIK_BIN) { runtest::WriteFile(ini(), IniAfterEarlierRun()); }

}  // namespace runfixture
