// The conversion of one input file into one PDF: the input checks, reading, the output check and
// the form chosen by the procedure.
#include "conversion.h"

#include "document.h"
#include "file_paths.h"
#include "forms.h"
#include "jichitai.h"
#include "output_check.h"
#include "output_place.h"
#include "pdf.h"
#include "procedures.h"
#include "reader.h"
#include "tessvik_error.h"
#include "xmlpath.h"

namespace {

// Chooses the form by the document's procedure ID and draws it. A record that no form may print
// (a procedure the code table does not name) is error 5 with nothing drawn: a half-empty form
// might be filed. A missing element or a document that is no application is thrown.
Outcome DrawForm(XmlNode root, pelmora::Pdf& pdf, const std::string& inFileName) {
    NeedApplication(root);
    const CommonRecord rec = XmlCommon(root);
    Outcome outcome;
    outcome.main = MainRecord{inFileName, rec.at("手続き名"), rec.at("免許の番号"), rec.at("呼出符号")};
    if (rec.ERROR) {
        outcome.error = ErrorNumber::FormDifferent;
        return outcome;
    }
    const std::string id = XmlTetsuzuki(root).first;
    if (id == procedure::kRelicence)
        Saimen(root, pdf, rec);
    else if (id == procedure::kAbolition)
        Haikyoku(root, pdf, rec);
    else
        KaikyokuHenkou(root, pdf, rec);
    return outcome;
}

// The extension and existence checks: none, or error 2 or 3.
std::optional<ErrorNumber> InputError(const std::string& inFileName) {
    const std::string ext = FileExtension(inFileName);
    if (ext != ".zip" && ext != ".xml") return ErrorNumber::WrongExtension;
    if (!files::IsRegularFile(inFileName)) return ErrorNumber::InputMissing;
    return std::nullopt;
}

// Reading, the output check and the form, once the input name has passed its checks.
Outcome Convert(const std::string& inFileName, const std::string& outFileName) {
    std::string prepared;  // the output, once it has passed its check
    try {
        XmlDocument doc = LoadDocument(inFileName, FileExtension(inFileName));

        const std::string outName = outFileName.empty() ? DefaultOutputName(inFileName) : outFileName;
        if (!OutputWritable(outName, inFileName)) {
            Outcome outcome = Outcome::Failed(ErrorNumber::OutputUnwritable, outName);
            outcome.advice = UnwritableOutputAdvice(outName, inFileName);
            return outcome;
        }
        prepared = outName;

        pelmora::Pdf pdf(outName, inFileName);
        Outcome outcome = DrawForm(doc.root(), pdf, inFileName);
        if (pdf.finalized())
            outcome.pdfName = outName;
        else
            output::LeaveEmpty(outName);
        return outcome;
    } catch (const TessvikError& e) {
        if (!prepared.empty()) output::LeaveEmpty(prepared);
        return Outcome::Failed(e.no, e.option);
    }
}

}  // namespace

Outcome Tessvik(const std::string& inFileName, const std::string& outFileName) {
    UseJichitaiCode(kJichitaiFileName);
    if (const std::optional<ErrorNumber> error = InputError(inFileName)) return Outcome::Failed(*error, inFileName);
    return Convert(inFileName, outFileName);
}

Conversion ConvertDocument(std::string_view bytes, std::string_view extension) {
    Conversion result;
    try {
        XmlDocument doc = LoadDocumentFromBytes(bytes, extension);
        const std::string shownName = "shinsei" + std::string(extension);
        pelmora::Pdf pdf("", shownName);
        result.outcome = DrawForm(doc.root(), pdf, shownName);
        if (pdf.finalized()) result.pdf = pdf.FinalizeToMemory();
    } catch (const TessvikError& e) {
        result.outcome = Outcome::Failed(e.no, e.option);
    }
    return result;
}
