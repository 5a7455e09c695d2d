// Placeholder until the new-station and change application lands.
#include "errors.h"
#include "forms/forms.h"

void KaikyokuHenkou(xmlNodePtr, Pdf& pFile, const CommonRecord& rec) {
    if (rec.ERROR) return OutErrMsg(5);
    pFile.Finalize();
}
