/*
 * Reserves a loopback TCP port by binding a socket that never listens, and hands the port out
 * through a replaceable function pointer. Get calls whichever binding is installed. The system's
 * binding binds once and caches the port, and tries again while the result is 0.
 */
#include "platform/web/RefusingPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

quint16 BindOnLoopback() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  // sin_port stays 0 from the value-initialisation, so bind picks a free port and getsockname
  // reads back which one it took.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    return 0;
  }
  return quint16(ntohs(address.sin_port));
}

quint16 SystemBinding() {
  static quint16 held = 0;
  if (!held) held = BindOnLoopback();
  return held;
}

RefusingPort::Binding& CurrentBinding() {
  static RefusingPort::Binding binding = &SystemBinding;
  return binding;
}

}  // namespace

quint16 RefusingPort::Get() { return CurrentBinding()(); }

void RefusingPort::InstallBinding(Binding binding) { CurrentBinding() = binding ? binding : &SystemBinding; }

}  // namespace platform
