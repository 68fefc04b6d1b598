/*
 * Gives the static member declared in Recorders.h its one definition.
 */
#include "Recorders.h"

namespace sl::test {
Ref<Keeper> Keeper::Instance;
}
