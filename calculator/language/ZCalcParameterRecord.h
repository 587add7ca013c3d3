#pragma once

struct ZCalcSymbol;

// One parameter of a user-function definition, in a singly linked list. A record owns its symbol only
// when the parser made it for an omitted parameter ("~empty~").
struct ZCalcParameterRecord
{
    ZCalcSymbol* symbol = nullptr;
    ZCalcParameterRecord* next = nullptr;
    bool ownsSymbol = false;
};

// Frees every record of the list and the symbols they own.
void FreeParameterRecords(ZCalcParameterRecord* head);
