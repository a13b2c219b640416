// One login check (LoginService::checkPassword) against a hashed app password and
// a hashed recovery code, in a throwaway database and configuration folder. The
// refused entry is the slow case: it is verified against both hashes.
#include "access/login_service.h"
#include "platform/app_settings.h"
#include "platform/password_hasher.h"
#include "store/records_file.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void acceptedAppPassword(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LoginService::checkPassword(QStringLiteral("chalk and board")));
}
BENCHMARK(acceptedAppPassword)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void refusedEntry(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LoginService::checkPassword(QStringLiteral("not the password")));
}
BENCHMARK(refusedEntry)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void hashNewPassword(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PasswordHasher::hash(QStringLiteral("chalk and board")));
}
BENCHMARK(hashNewPassword)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toUtf8());
    RecordsFile::setDatabasesDirectory(folder.path() + "/databases");
    LoginService::updateAppPassword(QStringLiteral("chalk and board"));
    AppSettings::setRecoveryCode(QStringLiteral("rescue code"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RecordsFile::close();
    return 0;
}
