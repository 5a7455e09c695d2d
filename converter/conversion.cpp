// The conversion once the input name has passed its checks: reading, the output check, the form,
// the results in `main` and the viewer.
#include "desktop_open.h"
#include "document.h"
#include "errors.h"
#include "forms/forms.h"
#include "jichitai.h"
#include "output_check.h"
#include "output_place.h"
#include "pelmora/pdf.h"
#include "reader.h"
#include "run_control.h"
#include "settings.h"
#include "xmlpath.h"

namespace {

// Chooses the form by the document's procedure ID and draws it. The builder reports a failed
// record itself (error 5); a missing element or a document that is no application is thrown.
CommonRecord DrawForm(XmlNode root, Pdf& pdf) {
    NeedApplication(root);
    CommonRecord rec = XmlCommon(root);
    const std::string id = XmlTetsuzuki(root).first;
    if (id == "D052")
        Saimen(root, pdf, rec);
    else if (id == "D055")
        Haikyoku(root, pdf, rec);
    else
        KaikyokuHenkou(root, pdf, rec);
    return rec;
}

// Steps 3 onwards; false when it stopped at error 4 or 6.
bool Convert(const std::string& inFileName, const std::string& outFileName) {
    std::string prepared;  // the output, once it has passed its check
    try {
        XmlDocument doc = LoadDocument(inFileName, FileExtension(inFileName));

        const std::string outName = outFileName.empty() ? DefaultOutputName(inFileName) : outFileName;
        if (!OutputWritable(outName, inFileName)) {
            OutErrMsg(4, outName);
            ExplainUnwritableOutput(outName, inFileName);
            return false;
        }
        prepared = outName;

        Pdf pdf(outName, inFileName);
        CommonRecord rec = DrawForm(doc.root(), pdf);

        ConfigSet("main", "fileName", inFileName);
        ConfigSet("main", "Application", rec.at("手続き名"));
        ConfigSet("main", "license", rec.at("免許の番号"));
        ConfigSet("main", "callsign", rec.at("呼出符号"));

        // An empty file would only make the viewer show an error of its own.
        if (pdf.finalized())
            OpenWithDesktop(outName);
        else
            output::LeaveEmpty(outName);
    } catch (const TessvikError& e) {
        if (!prepared.empty()) output::LeaveEmpty(prepared);
        OutErrMsg(e.no, e.option);
        return e.no != 6;
    }
    return true;
}

}  // namespace

bool Tessvik(const std::string& inFileName, const std::string& outFileName) {
    UseJichitaiCode(kJichitaiFileName);
    return InputAccepted(inFileName) && Convert(inFileName, outFileName);
}

Conversion ConvertDocument(std::string_view bytes, std::string_view extension) {
    ConfigRemoveSection("ERROR");
    Conversion result;
    try {
        XmlDocument doc = LoadDocumentFromBytes(bytes, extension);
        Pdf pdf("", "shinsei" + std::string(extension));
        DrawForm(doc.root(), pdf);
        if (pdf.finalized()) result.pdf = pdf.FinalizeToMemory();
    } catch (const TessvikError& e) {
        OutErrMsg(e.no, e.option);
        result.option = e.option;
    }
    std::string no = ConfigGet("ERROR", "error");
    result.error = no.empty() ? 0 : std::stoi(no);
    return result;
}
