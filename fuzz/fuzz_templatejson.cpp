// SPDX-License-Identifier: GPL-3.0-or-later

// The stored templates' JSON: what is read is written back and read again unchanged, and reading
// is all or nothing.
#include "fuzzchecks.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QList<RenameTemplate>> read = RenameTemplate::fromJson(json);
    FUZZ_CHECK(read == RenameTemplate::fromJson(QByteArray(json.constData(), json.size())));
    if (!read)
        return 0;
    const QByteArray written = RenameTemplate::toJson(*read);
    const std::optional<QList<RenameTemplate>> back = RenameTemplate::fromJson(written);
    FUZZ_CHECK(back);
    FUZZ_CHECK(*back == *read);
    FUZZ_CHECK(RenameTemplate::toJson(*back) == written);
    return 0;
}
