#include "store/LibraryNotifications.h"

namespace vido {

LibraryNotifications& LibraryNotifications::shared()
{
    static LibraryNotifications notifications;
    return notifications;
}

} // namespace vido

#include "moc_LibraryNotifications.cpp"
