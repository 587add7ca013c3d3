// A request from the code tool's block page, which renders block files from anyone: at most one reply,
// a script that calls the page's receiver with a JSON object holding the request's id and a result.
#include "CrossPlatform/codetool/SenseAndControlTool.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

namespace {

struct PageRecord
{
    int mScripts = 0;
    QString mLast;
};

SenseAndControlTool& Tool(PageRecord& record)
{
    static SenseAndControlTool* tool = [&record] {
        auto* made = new SenseAndControlTool;
        QObject::connect(made, &SenseAndControlTool::runJavaScript,
            [&record](const QString& js, const RunJavaScriptCallback& callback) {
                ++record.mScripts;
                record.mLast = js;
                callback(QVariant());
            });
        return made;
    }();
    return *tool;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PageRecord record;
    SenseAndControlTool& tool = Tool(record);
    record.mScripts = 0;
    const QString request = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    tool.sendMessage(request);
    if (record.mScripts == 0)
        return 0;
    const QString head = QStringLiteral("nativeBridge.receive(");
    const QString tail = QStringLiteral(");");
    if (record.mScripts != 1 || !record.mLast.startsWith(head) || !record.mLast.endsWith(tail))
        __builtin_trap();
    const QString json = record.mLast.mid(head.size(), record.mLast.size() - head.size() - tail.size());
    const QJsonDocument reply = QJsonDocument::fromJson(json.toUtf8());
    const QJsonObject sent = QJsonDocument::fromJson(request.toUtf8()).object();
    if (!reply.isObject() || reply.object().keys() != QStringList({ "id", "result" })
        || !reply.object().value(QStringLiteral("result")).isObject()
        || reply.object().value(QStringLiteral("id")) != sent.value(QStringLiteral("id")))
        __builtin_trap();
    return 0;
}
