/*
 * Holds the installed saver in one file-level pointer, null until install runs.
 */
#include "design/DesignSaver.h"

namespace {

DesignSaver* g_saver = nullptr;

} // namespace

void DesignSaver::install(DesignSaver* saver) {
    g_saver = saver;
}

DesignSaver* DesignSaver::installed() {
    return g_saver;
}
