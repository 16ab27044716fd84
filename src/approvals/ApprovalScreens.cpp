#include "ApprovalScreens.h"

#include "Navigator.h"

namespace ApprovalScreens {

void registerAll(Navigator &)
{
}

} // namespace ApprovalScreens
