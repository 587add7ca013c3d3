// ZDataParameterManager: the "RunParameters" element, with the forms older files lack parts of.
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZBaseReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/RunParameterElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZParameterGroup.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDebug>
#include <QDomDocument>

namespace Codes = DataParameterCodes;
namespace RunNames = RunParameterElementNames;

void ZDataParameterManager::Save(QDomElement& element)
{
    if (element.isNull())
        return;
    QDomDocument document = element.ownerDocument();
    if (mRunGroup) {
        QDomElement runGroup = document.createElement(RunNames::RunParameterGroup);
        mRunGroup->Save(runGroup);
        element.appendChild(runGroup);
    }
    if (mTrialGroup) {
        QDomElement trialGroup = document.createElement(RunNames::TrialParameterGroup);
        mTrialGroup->SaveTrialGroup(trialGroup);
        element.appendChild(trialGroup);
    }
    if (!mRunGroup && !mTrialGroup)
        return;
    QDomElement list = document.createElement(RunNames::DataParameterList);
    // Starts behind the built-ins, whose order comes from the code and not from the file. Deleted
    // parameters keep their place in mParameterOrder, so ids that no group defines any more are
    // skipped here.
    for (int i = mBuiltInOrderCount; i < mParameterOrder.size(); ++i) {
        const QUuid& id = mParameterOrder.at(i);
        if (!GroupDefining(id))
            continue;
        QDomElement listed = document.createElement(RunNames::DataParameterID);
        listed.setAttribute(RunNames::ID, id.toString());
        list.appendChild(listed);
    }
    element.appendChild(list);
}

// Both branches for the list append to mParameterOrder without checking for ids already there, so
// loading twice without a Reset between would list user parameters twice.
void ZDataParameterManager::Load(QDomElement& element)
{
    QDomElement runGroup = element.firstChildElement(RunNames::RunParameterGroup);
    if (mRunGroup)
        mRunGroup->Load(runGroup);

    const QDomElement trialGroup = element.firstChildElement(RunNames::TrialParameterGroup);
    if (trialGroup.isNull()) {
        // Files from before trials: every run joins the first trial, and no run has a comment.
        if (mRunGroup) {
            // The trial rows present before loading are used here, which is why only the other
            // branch clears them. Runs store the row id of their trial, not its number; without
            // any trial row the default is an invalid QVariant.
            const QList<QUuid> trialRows = mTrialGroup ? mTrialGroup->GetRowIds() : QList<QUuid>();
            const QVariant firstTrial = trialRows.isEmpty() ? QVariant() : QVariant(trialRows.first());
            const QUuid& trialId = BuiltInParameterIds[RunTrialParameter];
            const QUuid& commentId = BuiltInParameterIds[RunCommentParameter];
            mRunGroup->AddParameter(trialId, mPlaceholders.value(trialId), Codes::Hidden, true, firstTrial);
            mRunGroup->AddParameter(commentId, mPlaceholders.value(commentId), 0, true, QVariant());
        }
    } else if (mTrialGroup) {
        QDomElement trials = trialGroup;
        // Rows made before loading would otherwise remain beside the trials from the file.
        mTrialGroup->ClearRows();
        mTrialGroup->LoadTrialGroup(trials);
    }

    const QDomElement list = element.firstChildElement(RunNames::DataParameterList);
    if (list.isNull()) {
        // Files from before the list keep their user parameters in id order, runs' first.
        for (ZParameterGroup* group : { mRunGroup.get(), mTrialGroup.get() }) {
            QList<QUuid> userIds;
            if (group && group->GetUserParameterIds(userIds))
                mParameterOrder.append(userIds);
        }
        // SetAttributes is given the full set, 0x100 | 0x400 = 0x500, so the number parameters of
        // such files are read-only and marked as keys, as in the built-in tables.
        if (mRunGroup)
            mRunGroup->SetAttributes(
                BuiltInParameterIds[RunNumberParameter], Codes::ReadOnly | Codes::NumberKey);
        if (mTrialGroup)
            mTrialGroup->SetAttributes(
                BuiltInParameterIds[TrialNumberParameter], Codes::ReadOnly | Codes::NumberKey);
    } else {
        for (QDomElement listed = list.firstChildElement(RunNames::DataParameterID); !listed.isNull();
             listed = listed.nextSiblingElement(RunNames::DataParameterID))
            mParameterOrder.append(ZParameterGroup::ReadIdAttribute(listed, RunNames::ID));
    }
    // Has to wait until both groups are loaded, because the trial lists connect runs from one with
    // trials from the other. The reference cache follows last, so it resolves against the finished
    // lists.
    RebuildTrialRuns();
    ZBaseReferenceCache::ResolveAgain();
}

bool ZDataParameterManager::LoadRunParameters(const QByteArray& bytes)
{
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(bytes, ZXmlDocumentReader::DefaultMaximumSize, document))
        return false;
    QDomElement root = document.documentElement();
    // Load does not look at the name of the element it is given and would take a foreign root
    // without the expected children for an older file, adding defaults to the groups. The logged
    // name is cut to 64 characters because it comes from the input.
    if (root.tagName() != RunNames::RunParameters) {
        qWarning().noquote() << QStringLiteral(
            "ZDataParameterManager::LoadRunParameters : the root element is "
            "\"%1\", not \"%2\"; nothing is loaded")
                                    .arg(root.tagName().left(64), RunNames::RunParameters);
        return false;
    }
    Load(root);
    return true;
}
