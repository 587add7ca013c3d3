// Feeds arbitrary bytes to the readers of the string files beside the program: the language keys,
// the text table and the calculator token file.
#include "framework/core/language/ZAvailableLanguageResource.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The bytes are borrowed, not copied, so this array and the three buffers set from it must not
    // outlive the call.
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));

    QBuffer language;
    language.setData(bytes);
    language.open(QIODevice::ReadOnly);
    ZAvailableLanguageResource record;
    ZLocaleSettings::ReadLanguageFile(language, record);

    // A buffer of its own lets this reader start at the first byte, wherever the language reader
    // stopped.
    QBuffer strings;
    strings.setData(bytes);
    strings.open(QIODevice::ReadOnly);
    // The input's length picks the two display switches: 6 bytes turn both on, 4 only the first, 9
    // only the second, 5 neither. They are set again for each input before the strings load, so an
    // earlier input's choice does not carry over.
    ZResourceManager::SetShowSymbolicNames(size % 2 == 0);
    ZResourceManager::SetShowIdentifiers(size % 3 == 0);
    ZResourceManager::LoadStrings(strings);
    ZResourceManager::GetJoinedStrings(0, 1, true);
    ZResourceManager::GetThreeLineString(1, 2, 3);
    ZResourceManager::GetLongDateTimeFormat();

    QBuffer tokens;
    tokens.setData(bytes);
    tokens.open(QIODevice::ReadOnly);
    if (ZResourceManager::LoadCalculatorTokens(tokens)) {
        int id = 0;
        for (int i = 0; i < ZResourceManager::GetTokenCount(); ++i)
            ZResourceManager::GetTokensByIndex(i, id);
        const QList<quint16> languages = ZResourceManager::GetTokenList();
        // An accepted file may still give an empty list, on which last() must not be called.
        if (!languages.isEmpty())
            ZResourceManager::FindToken(QStringLiteral("sin"), languages.last(), id);
        QString name;
        QString older;
        // Within this block the name hides the buffer declared above.
        quint16 language = 0;
        for (int i = 0; i < ZResourceManager::GetKT19NameCount(); ++i)
            ZResourceManager::GetKT19Name(i, name, language, older);
    }
    return 0;
}
