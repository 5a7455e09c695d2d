// Placeholder until the construction design sheets land.
#include "forms/forms.h"

int Sekkeisho1(xmlNodePtr, Pdf&, const CommonRecord&, Count& cnt) { return cnt.Get(); }
void Sekkeisho2(xmlNodePtr, Pdf&, const CommonRecord&, Count&) {}
void TenpuShorui(xmlNodePtr, Pdf&, const CommonRecord&, Count&) {}
int Sekkeisho1_1(xmlNodePtr, Pdf&, bool, Count&, const CommonRecord&) { return 0; }
int Sekkeisho2_1(xmlNodePtr, Pdf&, bool, Count&) { return 0; }
int TenpuShorui_1(xmlNodePtr, Pdf&, bool, Count&) { return -1; }
