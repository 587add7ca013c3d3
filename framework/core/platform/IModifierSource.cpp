/*
 * Answers key questions through one registered, unowned pointer. Each query tests it for null
 * first, so a source must be withdrawn before it is destroyed.
 */
#include "framework/core/platform/IModifierSource.h"

namespace {
IModifierSource* gModifierSource = nullptr;
}

IModifierSource* IModifierSource::Current()
{
    return gModifierSource;
}

void IModifierSource::Register(IModifierSource* source)
{
    gModifierSource = source;
}

bool IModifierSource::AreShiftAndControlDown()
{
    return gModifierSource && gModifierSource->IsShiftDown() && gModifierSource->IsControlDown();
}

bool IModifierSource::IsKeyHeld(int key, bool keypad)
{
    return gModifierSource && gModifierSource->IsKeyDown(key, keypad);
}
