#include "admin/admin_commands.h"

#include <cstdio>

int AdminCommands::setRecoveryCode(const QStringList&)
{
    std::fputs("kalvo-admin: this command is not built yet\n", stderr);
    return 2;
}
