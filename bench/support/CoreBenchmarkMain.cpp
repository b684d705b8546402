#include <QCoreApplication>

#include <benchmark/benchmark.h>

// The main of every benchmark that needs a Qt event loop's application object but no GUI.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
