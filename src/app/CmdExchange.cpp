#include "app/Commands.h"

#include "exchange/ExchangeCommands.h"

namespace vkr::app {

int runExport(const Args& args, std::ostream& out, std::ostream& err)
{
    return exchange::exportCommand(args, out, err);
}
int runImport(const Args& args, std::ostream& out, std::ostream& err)
{
    return exchange::importCommand(args, out, err);
}
int runGenerate(const Args& args, std::ostream& out, std::ostream& err)
{
    return exchange::generateCommand(args, out, err);
}
int runImportDxf(const Args& args, std::ostream& out, std::ostream& err)
{
    return exchange::importDxfCommand(args, out, err);
}

} // namespace vkr::app
