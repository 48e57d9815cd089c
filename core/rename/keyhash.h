// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>
#include <QtGlobal>

// Hashes of the planner's keys, made in the pieces a key is made of: a polynomial hash, so that the
// hash of two texts one after the other follows from theirs (first.then(second)).
namespace KeyHash {

struct Hash
{
    quint64 value = 0;
    quint64 power = 1;

    Hash then(const Hash& next) const { return {value * next.power + next.value, power * next.power}; }
};

// Of a text as it is.
Hash of(QStringView text);
// Of an ASCII text's key (FilePaths::nameKey), which is the text in lower case.
Hash ofAsciiKey(QStringView text);
// Of a coarse key of a name: names that a file system ignoring letter case or normal forms takes
// for one name have one coarse key (and so do others, which costs only a look at the disk). For
// ASCII text it is the text in lower case; it can be continued like the others (the rest of a
// name after a separator).
Hash ofCoarseKey(QStringView text);

// The bits of a hash mixed, for picking a slot of a table by its low bits.
quint64 mixed(quint64 hash);

} // namespace KeyHash
