// Placeholder until the re-licence and abolition forms land.
#include "errors.h"
#include "forms/forms.h"

void Saimen(xmlNodePtr, Pdf& pFile, const CommonRecord& rec) {
    if (rec.ERROR) return OutErrMsg(5);
    pFile.Finalize();
}
void Haikyoku(xmlNodePtr, Pdf& pFile, const CommonRecord& rec) {
    if (rec.ERROR) return OutErrMsg(5);
    pFile.Finalize();
}
