// Fuzz target: any bytes as a puzzle file must load or be refused with a message, never crash or hang.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "playthrough.h"
#include "puzzlefile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const velmiry::LoadResult result = velmiry::parsePuzzle(text, QStringLiteral("fuzz.toml"), QString());
    if (!result.definition) {
        if (result.error.isEmpty())
            __builtin_trap();
        return 0;
    }
    velmiry::fuzz::playThrough(result.definition->puzzle);
    return 0;
}
