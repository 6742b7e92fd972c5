#pragma once

#include <QByteArray>

#include <cerrno>
#include <unistd.h>

/// Writes all of bytes to fd, however many calls that takes (a call cut
/// short by a signal is made again). 0 when all is written, else the error:
/// ENOSPC for a write that took no byte.
inline int writeWhole(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        p += n;
        left -= n;
    }
    return 0;
}
