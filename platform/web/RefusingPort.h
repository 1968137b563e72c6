#pragma once

#include <QtGlobal>

namespace platform {

// A port of ours on loopback that refuses every connection: bound, never listening. The browser
// engine sends pages' cleartext to other hosts there, where it fails before anything is sent.
class RefusingPort {
 public:
  using Binding = quint16 (*)();

  // The port, bound at the first call and held for the life of the process so that no other
  // program can take it; 0 when none could be bound (a later call tries again).
  static quint16 Get();
  // Puts another binding in the system's place (nullptr returns to it), for tests that play a
  // machine where no port can be had. A port the system's binding holds stays held.
  static void InstallBinding(Binding binding);
};

}  // namespace platform
