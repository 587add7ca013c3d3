#pragma once
#include <QPair>
#include <QString>
#include <QVector>
#include <QtGlobal>

// The name classifier of Bluetooth LE advertisements, shared by the scanners of both programs. Any
// thread.

// True for a name the system handles, with the name the device is listed under and its interface
// type, sub-type and variant flag: type 24 (the standard heart-rate interface) for a name containing
// "Polar" but not "meter"; type 18 (the balance) for a name containing "Ohaus" in any case; for the
// maker's sensors, which advertise their model name, a blank and their six-digit serial "ddd-ddd",
// the model's type code (1024 to 1279). False for any other name, with the outputs untouched. The
// name is kept as the text it is.
bool ProccesName(
    const QString& name, QString& displayName, qint32& deviceType, qint32& subType, bool& variantFlag);

// The maker's wireless models (model name, interface type code), as the catalog's wireless group
// lists them; codes outside 1024 to 1279 are left out. Replaces the models known before.
void SetBLEModelNames(const QVector<QPair<QString, int>>& models);
