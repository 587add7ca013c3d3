#pragma once
#include <QLocale>
#include <QString>

// Loads one of the test languages of the fixtures folder (enu, dex, zzz) and assigns the shared
// formatter texts and label templates as the start-up routine does. The system locale stands for the
// operating system's (its digits decide whether native digits are used).
void LoadFormatTestLanguage(const QString& abbreviation,
    const QLocale& systemLocale = QLocale(QLocale::English, QLocale::UnitedStates));
// The same from the program's own resources folder (enu, dex).
void LoadProgramLanguage(const QString& abbreviation);
