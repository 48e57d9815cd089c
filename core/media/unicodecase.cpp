// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/unicodecase.h"

#include <limits>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace UnicodeCase {

namespace {

// Runs one of ICU's string conversions, growing the result once when it does not fit.
template<typename Convert> QString converted(const QString& text, Convert convert)
{
    // The limit, 536,870,911 units, keeps every size passed to ICU within int32_t and leaves room
    // for results longer than the input.
    if (text.isEmpty() || text.size() > std::numeric_limits<int32_t>::max() / 4)
        return text;
    // Eight spare units absorb the usual growth, so that most texts need one pass: "Straße" has 6
    // units, gets 14, and its upper case "STRASSE" takes 7.
    QString result(text.size() + 8, Qt::Uninitialized);
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = convert(reinterpret_cast<UChar*>(result.data()), int32_t(result.size()),
            reinterpret_cast<const UChar*>(text.constData()), int32_t(text.size()), &status);
        // ICU still reports the full length it needs, so the second pass fits: twenty "ß" get 28
        // units, upper case needs 40, and the buffer is resized to 40.
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            result.resize(length);
            continue;
        }
        // Warnings are not failures: a result that fills the buffer exactly, with no room for a
        // terminating zero, is accepted.
        if (U_FAILURE(status))
            return text;
        result.resize(length);
        return result;
    }
    return text;
}

} // namespace

QString lower(const QString& text)
{
    return converted(text, [](UChar* out, int32_t capacity, const UChar* in, int32_t length, UErrorCode* status) {
        return u_strToLower(out, capacity, in, length, "", status);
    });
}

QString upper(const QString& text)
{
    return converted(text, [](UChar* out, int32_t capacity, const UChar* in, int32_t length, UErrorCode* status) {
        return u_strToUpper(out, capacity, in, length, "", status);
    });
}

QString title(const QString& text)
{
    return converted(text, [](UChar* out, int32_t capacity, const UChar* in, int32_t length, UErrorCode* status) {
        // With a null iterator ICU opens and closes a word break iterator of its own for this
        // call.
        return u_strToTitle(out, capacity, in, length, nullptr, "", status);
    });
}

QString folded(const QString& text)
{
    return converted(text, [](UChar* out, int32_t capacity, const UChar* in, int32_t length, UErrorCode* status) {
        return u_strFoldCase(out, capacity, in, length, U_FOLD_CASE_DEFAULT, status);
    });
}

} // namespace UnicodeCase
