#include "filesystem.h"

namespace Platform {

QString FileSystemError::description() const
{
    return u'«' + path + u"»: " + systemText;
}

} // namespace Platform
