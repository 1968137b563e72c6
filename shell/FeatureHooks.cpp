/*
 * Holds the single process-wide hooks record, made on first use.
 */
#include "shell/FeatureHooks.h"

FeatureHooks& FeatureHooks::Shared() {
  static FeatureHooks hooks;
  return hooks;
}
