#include "design/LoadingScope.h"

namespace {

bool g_loading = false;

} // namespace

LoadingScope::LoadingScope() {
    g_loading = true;
}

LoadingScope::~LoadingScope() {
    g_loading = false;
}

bool LoadingScope::active() {
    return g_loading;
}
