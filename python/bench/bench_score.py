"""Throughput of quillon.Model.score against statsmodels and the command line.

1,000,000 rows x 10 float64 columns in a DataFrame; a linear regression with
standard errors and 95% intervals, fitted by statsmodels OLS and written as a
PMML GeneralRegressionModel, so that all three compute the same numbers (the
script checks that they agree). The frame is made from one 2-D array, so each
column steps over the others in memory; the same rows as contiguous columns
(a frame made from a dict of arrays) show what gathering them costs. Rows per
second, the median (and the best) of --repeat runs each:

    /usr/bin/python3 python/bench/bench_score.py [--rows N] [--cli build/bin/quillon]
"""

from __future__ import annotations

import argparse
import os
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

import numpy as np
import pandas as pd

import quillon

COLUMNS = [f"x{i}" for i in range(1, 11)]


def fitted_ols(rows: int = 5_000, seed: int = 11):
    import statsmodels.api as sm

    generator = np.random.default_rng(seed)
    x = generator.normal(size=(rows, len(COLUMNS)))
    y = 0.5 + x @ np.linspace(-1.0, 1.0, len(COLUMNS)) + generator.normal(scale=0.3, size=rows)
    return sm.OLS(y, sm.add_constant(x)).fit()


def pmml_of(fit) -> str:
    """The fit as a GeneralRegressionModel: betas, covariance, residual df."""
    names = ["(Constant)"] + [f"p{i}" for i in range(1, len(COLUMNS) + 1)]
    covariance = fit.cov_params()
    fields = "\n".join(f'    <DataField name="{c}" optype="continuous" dataType="double"/>' for c in COLUMNS)
    mining = "\n".join(f'      <MiningField name="{c}"/>' for c in COLUMNS)
    parameters = "\n".join(f'      <Parameter name="{n}"/>' for n in names)
    covariates = "\n".join(f'      <Predictor name="{c}"/>' for c in COLUMNS)
    pp = "\n".join(f'      <PPCell value="1" predictorName="{c}" parameterName="{n}"/>' for c, n in zip(COLUMNS, names[1:]))
    cov = "\n".join(
        f'      <PCovCell pRow="{names[r]}" pCol="{names[c]}" value="{covariance[r, c]!r}"/>'
        for r in range(len(names))
        for c in range(r + 1)
    )
    betas = "\n".join(f'      <PCell parameterName="{n}" beta="{b!r}" df="1"/>' for n, b in zip(names, fit.params))
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<PMML xmlns="http://www.dmg.org/PMML-4_3" version="4.3">
  <Header description="statsmodels OLS on 10 normal covariates"/>
  <DataDictionary numberOfFields="{len(COLUMNS) + 1}">
    <DataField name="y" optype="continuous" dataType="double"/>
{fields}
  </DataDictionary>
  <GeneralRegressionModel modelType="regression" functionName="regression" targetVariableName="y" modelDF="{int(fit.df_resid)}">
    <MiningSchema>
      <MiningField name="y" usageType="target"/>
{mining}
    </MiningSchema>
    <ParameterList>
{parameters}
    </ParameterList>
    <CovariateList>
{covariates}
    </CovariateList>
    <PPMatrix>
{pp}
    </PPMatrix>
    <PCovMatrix>
{cov}
    </PCovMatrix>
    <ParamMatrix>
{betas}
    </ParamMatrix>
  </GeneralRegressionModel>
</PMML>
"""


def timed(run, repeat: int) -> tuple[list, object]:
    """The seconds of each of `repeat` runs, and the last run's result."""
    seconds, result = [], None
    for _ in range(repeat):
        start = time.perf_counter()
        result = run()
        seconds.append(time.perf_counter() - start)
    return seconds, result


def agreement(results: pd.DataFrame, summary: pd.DataFrame) -> None:
    """Both compute the same numbers: the prediction and standard error to
    rounding; the intervals to the accuracy of the t quantile each uses
    (quillon's own t05 and scipy's t.ppf differ in the eighth digit)."""
    pairs = (("predicted", "mean"), ("stddev", "mean_se"), ("ci_lower", "mean_ci_lower"), ("ci_upper", "mean_ci_upper"))
    stddev = summary["mean_se"].to_numpy()
    for ours, theirs in pairs:
        difference = np.abs(results[ours].to_numpy() - summary[theirs].to_numpy())
        worst = np.max(difference / stddev)
        print(f"  {ours:<9} vs statsmodels {theirs:<14} worst difference {worst:.1e} standard errors")
        assert worst < (1e-12 if ours in ("predicted", "stddev") else 1e-7), ours


def report(label: str, rows: int, seconds: list) -> float:
    """Prints the median and the best of the runs; returns the median."""
    median, best = statistics.median(seconds), min(seconds)
    print(f"{label:<44} {median:8.3f} s {rows / median:14,.0f} rows/s   (best {rows / best:,.0f})")
    return median


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--cli", default=os.environ.get("QUILLON_CLI", "build/bin/quillon"))
    arguments = parser.parse_args()
    rows = arguments.rows

    fit = fitted_ols()
    frame = pd.DataFrame(np.random.default_rng(5).normal(size=(rows, len(COLUMNS))), columns=COLUMNS)
    model = quillon.loads(pmml_of(fit), name="ols.pmml")
    print(f"{rows:,} rows x {len(COLUMNS)} float64 columns, linear regression with stddev and 95% intervals")

    timings = {}
    for threads in (1, 4):
        seconds, results = timed(lambda: model.score(frame, threads=threads), arguments.repeat)
        timings[threads] = report(f"quillon Model.score, threads={threads}", rows, seconds)
    columns = pd.DataFrame({name: frame[name].to_numpy(copy=True) for name in COLUMNS})
    for threads in (1, 4):
        seconds, _ = timed(lambda: model.score(columns, threads=threads), arguments.repeat)
        report(f"  same rows as contiguous columns, threads={threads}", rows, seconds)

    exog = np.column_stack([np.ones(rows), frame.to_numpy()])
    seconds, summary = timed(lambda: fit.get_prediction(exog).summary_frame(alpha=0.05), arguments.repeat)
    statsmodels_time = report("statsmodels get_prediction().summary_frame()", rows, seconds)
    agreement(results, summary)

    cli = Path(arguments.cli)
    if cli.exists():
        with tempfile.TemporaryDirectory() as scratch:
            model_path, cases, out = (Path(scratch) / name for name in ("ols.pmml", "cases.csv", "out.csv"))
            model_path.write_text(pmml_of(fit))
            start = time.perf_counter()
            frame.to_csv(cases, index=False, float_format="%.17g")
            to_csv = time.perf_counter() - start
            report("(pandas to_csv of the rows, for the CLI)", rows, [to_csv])
            for threads in (1, 4):
                command = [str(cli), "score", str(model_path), str(cases), "-o", str(out), "--threads", str(threads)]
                seconds, _ = timed(lambda: subprocess.run(command, check=True, capture_output=True), arguments.repeat)
                report(f"quillon command line, --threads {threads}", rows, seconds)
    else:
        print(f"(no command line at {cli}: --cli PATH)")

    print(f"speed-up over statsmodels: {statsmodels_time / timings[1]:.1f}x at 1 thread, "
          f"{statsmodels_time / timings[4]:.1f}x at 4 threads")


if __name__ == "__main__":
    main()
