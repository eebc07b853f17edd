/*
 * Registers the object as GLib's log handler for the library's domain, so each message passes
 * through Forward into Keep. GLib holds the object's address, so the destructor must remove the
 * handler before the object goes.
 */
#include "app/LibsmfMessages.h"

#include <glib.h>

namespace cantoplex {
namespace {

constexpr const char* LibraryDomain = "libsmf";
constexpr auto EveryLevel = static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);

void Forward(const gchar*, GLogLevelFlags level, const gchar* message, gpointer kept) {
  static_cast<LibsmfMessages*>(kept)->Keep(message, (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL)) != 0);
}

}  // namespace

LibsmfMessages::LibsmfMessages() : handler_(g_log_set_handler(LibraryDomain, EveryLevel, Forward, this)) {}

LibsmfMessages::~LibsmfMessages() { g_log_remove_handler(LibraryDomain, handler_); }

void LibsmfMessages::Keep(const char* message, bool isError) {
  // A std::string must not be built from a null pointer.
  messages_.push_back(message != nullptr ? message : "");
  sawError_ = sawError_ || isError;
}

}  // namespace cantoplex
