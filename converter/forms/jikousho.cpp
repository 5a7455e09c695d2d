// Placeholder until the statement of matters lands.
#include "forms/forms.h"

void Jikousho(xmlNodePtr, Pdf&, const CommonRecord&) {}
