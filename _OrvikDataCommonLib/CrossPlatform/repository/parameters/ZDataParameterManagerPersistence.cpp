// ZDataParameterManager: the "RunParameters" element, with the forms older files lack parts of.
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/RunParameterElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZParameterGroup.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDebug>
#include <QDomDocument>

namespace Codes = DataParameterCodes;
namespace Names = RunParameterElementNames;

void ZDataParameterManager::Save(QDomElement& element)
{
    if (element.isNull())
        return;
    QDomDocument document = element.ownerDocument();
    if (mRunGroup) {
        QDomElement runGroup = document.createElement(Names::RunParameterGroup);
        mRunGroup->Save(runGroup);
        element.appendChild(runGroup);
    }
    if (mTrialGroup) {
        QDomElement trialGroup = document.createElement(Names::TrialParameterGroup);
        mTrialGroup->SaveTrialGroup(trialGroup);
        element.appendChild(trialGroup);
    }
    if (!mRunGroup && !mTrialGroup)
        return;
    QDomElement list = document.createElement(Names::DataParameterList);
    for (int i = mBuiltInOrderCount; i < mParameterOrder.size(); ++i) {
        const QUuid& id = mParameterOrder.at(i);
        if (!GroupDefining(id))
            continue;
        QDomElement listed = document.createElement(Names::DataParameterID);
        listed.setAttribute(Names::ID, id.toString());
        list.appendChild(listed);
    }
    element.appendChild(list);
}

void ZDataParameterManager::Load(QDomElement& element)
{
    QDomElement runGroup = element.firstChildElement(Names::RunParameterGroup);
    if (mRunGroup)
        mRunGroup->Load(runGroup);

    const QDomElement trialGroup = element.firstChildElement(Names::TrialParameterGroup);
    if (trialGroup.isNull()) {
        // Files from before trials: every run joins the first trial, and no run has a comment.
        if (mRunGroup) {
            const QList<QUuid> trialRows = mTrialGroup ? mTrialGroup->GetRowIds() : QList<QUuid>();
            const QVariant firstTrial = trialRows.isEmpty() ? QVariant() : QVariant(trialRows.first());
            const QUuid& trialId = BuiltInParameterIds[RunTrialParameter];
            const QUuid& commentId = BuiltInParameterIds[RunCommentParameter];
            mRunGroup->AddParameter(trialId, mPlaceholders.value(trialId), Codes::Hidden, true, firstTrial);
            mRunGroup->AddParameter(commentId, mPlaceholders.value(commentId), 0, true, QVariant());
        }
    } else if (mTrialGroup) {
        QDomElement trials = trialGroup;
        mTrialGroup->ClearRows();
        mTrialGroup->LoadTrialGroup(trials);
    }

    const QDomElement list = element.firstChildElement(Names::DataParameterList);
    if (list.isNull()) {
        // Files from before the list keep their user parameters in id order, runs' first.
        for (ZParameterGroup* group : { mRunGroup.get(), mTrialGroup.get() }) {
            QList<QUuid> userIds;
            if (group && group->GetUserParameterIds(userIds))
                mParameterOrder.append(userIds);
        }
        if (mRunGroup)
            mRunGroup->SetAttributes(
                BuiltInParameterIds[RunNumberParameter], Codes::ReadOnly | Codes::NumberKey);
        if (mTrialGroup)
            mTrialGroup->SetAttributes(
                BuiltInParameterIds[TrialNumberParameter], Codes::ReadOnly | Codes::NumberKey);
    } else {
        for (QDomElement listed = list.firstChildElement(Names::DataParameterID); !listed.isNull();
             listed = listed.nextSiblingElement(Names::DataParameterID))
            mParameterOrder.append(ZParameterGroup::ReadIdAttribute(listed, Names::ID));
    }
    RebuildTrialRuns();
}

bool ZDataParameterManager::LoadRunParameters(const QByteArray& bytes)
{
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(bytes, ZXmlDocumentReader::DefaultMaximumSize, document))
        return false;
    QDomElement root = document.documentElement();
    if (root.tagName() != Names::RunParameters) {
        qWarning().noquote() << QStringLiteral(
            "ZDataParameterManager::LoadRunParameters : the root element is "
            "\"%1\", not \"%2\"; nothing is loaded")
                                    .arg(root.tagName().left(64), Names::RunParameters);
        return false;
    }
    Load(root);
    return true;
}
