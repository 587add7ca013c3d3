/*
 * Gives access to each input's error bar visibility, accuracy type, error amounts and error data
 * sets, with the bundle as the place where they are kept. Getters read from the bundle and setters
 * write to it, so without a bundle setters do nothing and getters return a neutral value. The
 * Changed methods write the current settings to the bundle again and ask for a repaint. Two macros
 * generate the setter, getter and Changed method for each amount and data source, and the Sync
 * methods run the accuracy types through the setters.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include "CrossPlatform/properties/ZDataTokenProperty.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"

// Uncertainty settings, kept in the bundle's error options of each input.

namespace {
// The bundle keeps the upper (Max) value of an error pair at side 0 and the lower (Min) at side 1.
constexpr int MaxSide = 0;
constexpr int MinSide = 1;
} // namespace

void ZTwoDimensionDataRender::SetShowDependentUncertainty(bool show)
{
    // Without a bundle not even the member changes and no notification follows, so the member
    // cannot run ahead of a bundle that is not there.
    if (!mBundle)
        return;
    mShowDependentUncertainty = show;
    // The bundle is updated before the notification, so a handler that calls the getter already
    // sees the new state.
    mBundle->SetInputErrorBarsVisible(DependentInput, show);
    ShowDependentUncertaintyChanged();
}

bool ZTwoDimensionDataRender::GetShowDependentUncertainty() const
{
    // Answers from the bundle and not from mShowDependentUncertainty, so a change made directly in
    // the bundle is seen here.
    return mBundle && mBundle->IsInputErrorBarsVisible(DependentInput);
}

void ZTwoDimensionDataRender::SetShowIndependentUncertainty(bool show)
{
    if (!mBundle)
        return;
    // The same order as for the dependent input: member, bundle, then notification.
    mShowIndependentUncertainty = show;
    mBundle->SetInputErrorBarsVisible(IndependentInput, show);
    ShowIndependentUncertaintyChanged();
}

bool ZTwoDimensionDataRender::GetShowIndependentUncertainty() const
{
    // False without a bundle, whatever mShowIndependentUncertainty holds.
    return mBundle && mBundle->IsInputErrorBarsVisible(IndependentInput);
}

void ZTwoDimensionDataRender::SetDependentErrorUncertaintyType(int32_t type)
{
    // Only stores the type; rewriting the amounts and repainting belong to
    // DependentErrorUncertaintyTypeChanged.
    if (mBundle)
        mBundle->SetInputAccuracyType(DependentInput, type);
}

int32_t ZTwoDimensionDataRender::GetDependentErrorUncertaintyType() const
{
    // 0 is returned without a bundle, so a caller cannot tell that case from a stored type 0.
    return mBundle ? mBundle->GetInputAccuracyType(DependentInput) : 0;
}

void ZTwoDimensionDataRender::SetIndependentErrorUncertaintyType(int32_t type)
{
    // As for the dependent input, this stores the type and triggers no repaint of its own.
    if (mBundle)
        mBundle->SetInputAccuracyType(IndependentInput, type);
}

int32_t ZTwoDimensionDataRender::GetIndependentErrorUncertaintyType() const
{
    return mBundle ? mBundle->GetInputAccuracyType(IndependentInput) : 0;
}

namespace {
// Writes the current type again and, for percent (1) or specific values (2), both amounts again.
void RewriteErrorOptions(ZData::IDataBundle* bundle, int input)
{
    if (!bundle)
        return;
    // The type is read once and decides what follows. For type 1 with amounts 5 and 3, the bundle
    // is given type 1, then 5 for side 0 and 3 for side 1; for type 0 it is given the type alone.
    const int type = bundle->GetInputAccuracyType(input);
    bundle->SetInputAccuracyType(input, type);
    if (type == 1 || type == 2) {
        // Each amount is read after the type has been written, so what is written back is the
        // amount the bundle reports under that type.
        bundle->SetInputErrorAmount(input, MaxSide, bundle->GetInputErrorAmount(input, MaxSide));
        bundle->SetInputErrorAmount(input, MinSide, bundle->GetInputErrorAmount(input, MinSide));
    }
}

double ErrorAmountOf(ZData::IDataBundle* bundle, int input, int side)
{
    // 0.0 stands for a missing bundle, but is just as well a possible stored amount.
    return bundle ? bundle->GetInputErrorAmount(input, side) : 0.0;
}

void SetErrorAmountOf(ZData::IDataBundle* bundle, int input, int side, double value)
{
    if (bundle)
        bundle->SetInputErrorAmount(input, side, value);
}

ZDataTokenProperty ErrorSourceOf(ZData::IDataBundle* bundle, int input, int side)
{
    // Wraps the bundle's token in a property object; without a bundle the result is a
    // default-constructed one.
    return bundle ? ZDataTokenProperty(bundle->GetInputErrorDataSet(input, side)) : ZDataTokenProperty();
}

void SetErrorSourceOf(ZData::IDataBundle* bundle, int input, int side, const ZDataToken& token)
{
    // Callers in the generated setters pass a ZDataTokenProperty here, so that type must remain
    // usable as a ZDataToken.
    if (bundle)
        bundle->SetInputErrorDataSet(input, side, token);
}
} // namespace

void ZTwoDimensionDataRender::DependentErrorUncertaintyTypeChanged()
{
    // The type has to be in the bundle already, as it is read back from there and not passed in.
    RewriteErrorOptions(mBundle, DependentInput);
    update();
}

void ZTwoDimensionDataRender::IndependentErrorUncertaintyTypeChanged()
{
    RewriteErrorOptions(mBundle, IndependentInput);
    update();
}

double ZTwoDimensionDataRender::GetDefaultDependentErrorUncertainty() const
{
    // The upper side stands for the pair; a different lower amount does not show in this value.
    return ErrorAmountOf(mBundle, DependentInput, MaxSide);
}

double ZTwoDimensionDataRender::GetDefaultIndependentErrorUncertainty() const
{
    // Like its dependent counterpart, this reads the upper side alone.
    return ErrorAmountOf(mBundle, IndependentInput, MaxSide);
}

// The percent and the specific variant of one side share the stored amount.
#define VELMARIN_ERROR_AMOUNT(Name, input, side)                                                             \
    void ZTwoDimensionDataRender::Set##Name(double value)                                                    \
    {                                                                                                        \
        SetErrorAmountOf(mBundle, input, side, value);                                                       \
    }                                                                                                        \
    double ZTwoDimensionDataRender::Get##Name() const                                                        \
    {                                                                                                        \
        return ErrorAmountOf(mBundle, input, side);                                                          \
    }                                                                                                        \
    void ZTwoDimensionDataRender::Name##Changed()                                                            \
    {                                                                                                        \
        SetErrorAmountOf(mBundle, input, side, Get##Name());                                                 \
        update();                                                                                            \
    }
// Same pattern as for the amounts, but with a data set token per side. The Changed method reads
// the token through the getter and writes it back before the repaint. The input and side arguments
// are pasted in as written, so they must be names visible at the point of use.
#define VELMARIN_ERROR_SOURCE(Name, input, side)                                                             \
    void ZTwoDimensionDataRender::Set##Name(const ZDataTokenProperty& source)                                \
    {                                                                                                        \
        SetErrorSourceOf(mBundle, input, side, source);                                                      \
    }                                                                                                        \
    ZDataTokenProperty ZTwoDimensionDataRender::Get##Name() const                                            \
    {                                                                                                        \
        return ErrorSourceOf(mBundle, input, side);                                                          \
    }                                                                                                        \
    void ZTwoDimensionDataRender::Name##Changed()                                                            \
    {                                                                                                        \
        SetErrorSourceOf(mBundle, input, side, Get##Name());                                                 \
        update();                                                                                            \
    }

// Each line defines three members, which the class has to declare under exactly these names. The
// percent and specific lines of one input and side lead to the same place in the bundle: after
// SetMaxPercentDependentErrorUncertainty(5), GetMaxSpecificDependentErrorUncertainty reads that
// same amount. The accuracy type decides how it is meant, so switching between types 1 and 2 needs
// no copying of amounts.
VELMARIN_ERROR_AMOUNT(MaxPercentDependentErrorUncertainty, DependentInput, MaxSide)
VELMARIN_ERROR_AMOUNT(MinPercentDependentErrorUncertainty, DependentInput, MinSide)
VELMARIN_ERROR_AMOUNT(MaxSpecificDependentErrorUncertainty, DependentInput, MaxSide)
VELMARIN_ERROR_AMOUNT(MinSpecificDependentErrorUncertainty, DependentInput, MinSide)
VELMARIN_ERROR_AMOUNT(MaxPercentIndependentErrorUncertainty, IndependentInput, MaxSide)
VELMARIN_ERROR_AMOUNT(MinPercentIndependentErrorUncertainty, IndependentInput, MinSide)
VELMARIN_ERROR_AMOUNT(MaxSpecificIndependentErrorUncertainty, IndependentInput, MaxSide)
VELMARIN_ERROR_AMOUNT(MinSpecificIndependentErrorUncertainty, IndependentInput, MinSide)
VELMARIN_ERROR_SOURCE(MaxDataSourceDependentErrorUncertainty, DependentInput, MaxSide)
VELMARIN_ERROR_SOURCE(MinDataSourceDependentErrorUncertainty, DependentInput, MinSide)
VELMARIN_ERROR_SOURCE(MaxDataSourceIndependentErrorUncertainty, IndependentInput, MaxSide)
VELMARIN_ERROR_SOURCE(MinDataSourceIndependentErrorUncertainty, IndependentInput, MinSide)
#undef VELMARIN_ERROR_AMOUNT
#undef VELMARIN_ERROR_SOURCE

void ZTwoDimensionDataRender::SyncErrorUncertaintyTypes()
{
    // Each input's own type is read and sent back through the public setter, so the bundle
    // receives the value it has just reported; the amounts are not touched.
    if (!mBundle)
        return;
    SetDependentErrorUncertaintyType(mBundle->GetInputAccuracyType(DependentInput));
    SetIndependentErrorUncertaintyType(mBundle->GetInputAccuracyType(IndependentInput));
}

void ZTwoDimensionDataRender::SyncInheritedErrorUncertaintyTypes()
{
    if (!mBundle)
        return;
    // Unlike SyncErrorUncertaintyTypes, this reads the type of the input's source, so a type set
    // on the input itself is overwritten. Call it only where the source's setting is meant to win.
    SetDependentErrorUncertaintyType(mBundle->GetInputSourceAccuracyType(DependentInput));
    SetIndependentErrorUncertaintyType(mBundle->GetInputSourceAccuracyType(IndependentInput));
}
