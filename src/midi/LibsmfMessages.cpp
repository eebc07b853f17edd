/*
 * Takes over GLib's log messages for the libsmf domain while an object lives, and remembers
 * whether any was an error.
 */
#include "midi/LibsmfMessages.h"

#include <glib.h>

namespace cantoplex {
namespace {

constexpr const char* LibraryDomain = "libsmf";
// GLib hands fatal and recursive messages to this handler only when their flags are in the mask.
constexpr auto EveryLevel = static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);

void Forward(const gchar*, GLogLevelFlags level, const gchar*, gpointer kept) {
  static_cast<LibsmfMessages*>(kept)->Keep((level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL)) != 0);
}

}  // namespace

LibsmfMessages::LibsmfMessages() : handler_(g_log_set_handler(LibraryDomain, EveryLevel, Forward, this)) {}

LibsmfMessages::~LibsmfMessages() { g_log_remove_handler(LibraryDomain, handler_); }

void LibsmfMessages::Keep(bool isError) { sawError_ = sawError_ || isError; }

}  // namespace cantoplex
