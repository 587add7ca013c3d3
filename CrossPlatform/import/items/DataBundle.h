#pragma once
#include "CrossPlatform/import/items/BundleInput.h"

#include <QColor>
#include <QDomElement>
#include <QList>

namespace VelmarinImportHelper {

// The data bundle of an imported display or of one curve of a plot area, with its inputs by value.
// A value; main thread.
class DataBundle
{
public:
    void AddInput(const BundleInput& input) { mInputs.append(input); }

    // The bundle's attributes onto the element and one "BundleInput" child per input.
    void Save(QDomElement element) const;
    // The same onto a new "DataBundle" child of the parent.
    void SaveElement(QDomElement parent) const;
    // A new "BundleFFTProperties" child of the parent with the spectrum's fixed settings, then the
    // bundle onto it.
    void SaveFFTProperties(QDomElement parent) const;
    // The histogram's fixed settings and the bundle's attributes onto the element; of a pair of
    // inputs only the dependent one, renumbered 0 here in the record too, as the histogram shows it
    // alone.
    void SaveHistogramProperties(QDomElement element);

    int mAlignmentMode = 1;
    int mGenericTokenMode = 1;
    quint8 mBurstMode = 0;
    bool mAllInputsLocked = false;
    QList<BundleInput> mInputs;
    // The colour of the curve's run, which a line graph's renderer draws in; invalid where none is known.
    QColor mColour;

private:
    void SaveAttributes(QDomElement& element) const;
};

} // namespace VelmarinImportHelper
