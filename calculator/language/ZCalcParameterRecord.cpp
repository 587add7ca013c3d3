/*
 * Frees a parameter list front to back, reading each link before its record is deleted; null does
 * nothing.
 */
#include "calculator/language/ZCalcParameterRecord.h"

#include "calculator/symbols/ZCalcSymbol.h"

void FreeParameterRecords(ZCalcParameterRecord* head)
{
    while (head) {
        ZCalcParameterRecord* next = head->next;
        if (head->ownsSymbol)
            DestroySymbol(head->symbol);
        delete head;
        head = next;
    }
}
