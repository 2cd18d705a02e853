#include "glpk_reference.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "problem_file/lp_writer.h"
#include "testing/report_dir.h"

namespace {

std::string Path(const std::string& dir, std::size_t n, const char* extension) {
  return dir + "/p" + std::to_string(n) + extension;
}

// A linear problem is solved without presolver, which would leave some answers open. An integer problem
// first with glpsol's presolvers and cuts, which decide most quickly; where the MIP presolver fails an
// assertion or the time runs out, again without presolvers.
constexpr const char* kPlainOptions = "--nopresol --nointopt";
constexpr const char* kCutOptions = "--cuts";

// Runs glpsol on p<n>.lp for every listed n, eight at a time, at most 1 second each, writing p<n>.sol
// and p<n>.log. glpsol's own time limit is not checked everywhere in it, so `timeout` stops one that
// hangs; its problem then stays undecided.
void RunGlpsol(const std::string& dir, const std::vector<std::size_t>& numbers, const char* options) {
  if (numbers.empty()) return;
  std::ofstream list(dir + "/list");
  for (std::size_t n : numbers) list << "p" << n << "\n";
  list.close();
  const std::string command = "cd '" + dir + "' && xargs -P 8 -I{} sh -c 'timeout 20 glpsol " + options +
                              " --tmlim 1 --lp {}.lp -w {}.sol > {}.log 2>&1; exit 0' < list";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("glpsol could not be run: " + command);
}

// The relaxation of an integer problem has no solution: neither has the problem.
bool RelaxationInfeasible(const std::string& dir, std::size_t n) {
  return ReadFileBytes(Path(dir, n, ".log")).find("NO PRIMAL FEASIBLE") != std::string::npos;
}

// An integer problem's log says that its relaxation has no finite optimum: it is unbounded or has no
// solution at all, which a second run without objective tells apart.
bool RelaxationUnbounded(const std::string& dir, std::size_t n) {
  const std::string log = ReadFileBytes(Path(dir, n, ".log"));
  return log.find("UNBOUNDED") != std::string::npos || log.find("NO DUAL FEASIBLE") != std::string::npos;
}

// The status line of the solution file: "s bas <rows> <cols> <primal> <dual> <obj>" for a linear
// problem ('f' feasible, 'n' no feasible solution), "s mip <rows> <cols> <status> <obj>" for an integer
// one ('o' optimal, 'n' no integer solution, 'u' undefined).
ReferenceAnswer ReadAnswer(const std::string& dir, std::size_t n) {
  std::istringstream solution(ReadFileBytes(Path(dir, n, ".sol")));
  ReferenceAnswer answer;
  std::string line;
  while (std::getline(solution, line)) {
    std::istringstream fields(line);
    std::string s, type, rows, cols, status, dual;
    fields >> s >> type >> rows >> cols >> status;
    // "i <row> <status> <primal> <dual>" for a linear problem.
    if (s == "i" && !status.empty()) {
      double row_dual = 0;
      std::istringstream(line) >> s >> type >> rows >> cols >> row_dual;
      answer.row_duals.push_back(row_dual);
      continue;
    }
    if (s != "s") continue;
    if (type == "bas") fields >> dual;
    fields >> answer.objective;
    const bool linear = type == "bas";
    if (linear ? status == "f" && dual == "f" : status == "o") {
      answer.status = ReferenceAnswer::Status::kOptimal;
    } else if (status == "n" || (!linear && RelaxationInfeasible(dir, n))) {
      answer.status = ReferenceAnswer::Status::kInfeasible;
    } else if (linear ? status == "f" && dual == "n" : RelaxationUnbounded(dir, n)) {
      answer.status = ReferenceAnswer::Status::kUnbounded;
    }
  }
  return answer;
}

void WriteLp(const std::string& dir, std::size_t n, const std::string& lp) {
  std::ofstream(Path(dir, n, ".lp")) << lp;
}

// Integer problems without an integer point: whether their relaxation is unbounded (such a problem has
// no optimum either way).
void MarkUnboundedRelaxations(const std::vector<TypedProblem>& problems, const std::string& dir,
                              std::vector<ReferenceAnswer>& answers) {
  std::vector<std::size_t> open;
  for (std::size_t n = 0; n < problems.size(); ++n) {
    if (problems[n].integer && answers[n].status == ReferenceAnswer::Status::kInfeasible &&
        !answers[n].relaxation_unbounded) {
      open.push_back(n);
      TypedProblem relaxation = problems[n];
      relaxation.integer = false;
      WriteLp(dir, n, LpText(relaxation));
    }
  }
  RunGlpsol(dir, open, kPlainOptions);
  for (std::size_t n : open) {
    if (ReadAnswer(dir, n).status == ReferenceAnswer::Status::kUnbounded)
      answers[n].relaxation_unbounded = true;
  }
}

}  // namespace

std::vector<ReferenceAnswer> SolveWithGlpsol(const std::vector<TypedProblem>& problems,
                                             const std::string& work_dir) {
  std::vector<std::size_t> linear, integer;
  for (std::size_t n = 0; n < problems.size(); ++n) {
    WriteLp(work_dir, n, LpText(problems[n]));
    (problems[n].integer ? integer : linear).push_back(n);
  }
  RunGlpsol(work_dir, linear, kPlainOptions);
  RunGlpsol(work_dir, integer, kCutOptions);
  std::vector<ReferenceAnswer> answers;
  std::vector<std::size_t> undecided;
  for (std::size_t n = 0; n < problems.size(); ++n) {
    answers.push_back(ReadAnswer(work_dir, n));
    if (problems[n].integer && answers[n].status == ReferenceAnswer::Status::kUnknown) undecided.push_back(n);
  }
  RunGlpsol(work_dir, undecided, kPlainOptions);
  for (std::size_t n : undecided) answers[n] = ReadAnswer(work_dir, n);
  MarkUnboundedRelaxations(problems, work_dir, answers);
  return answers;
}

namespace {

std::optional<double> RangeEnd(const std::string& field) {
  if (field == "+Inf" || field == "-Inf") return std::nullopt;
  return field == "." ? 0.0 : std::stod(field);
}

// Each row's or column's two lines: "No. Name St Activity Slack|Coef Lower ActivityLow CoefLow Value
// [Limit]" and "Marginal Upper ActivityHigh CoefHigh Value [Limit]".
ReferenceRanges ReadRanges(const std::string& text) {
  ReferenceRanges ranges;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> first;
    for (std::string f; fields >> f;) first.push_back(f);
    if (first.size() < 9 || first[0].find_first_not_of("0123456789") != std::string::npos) continue;
    const char kind = first[1][0];
    if (kind != 'R' && kind != 'X') continue;
    std::string next;
    std::getline(lines, next);
    std::istringstream next_fields(next);
    std::vector<std::string> second;
    for (std::string f; next_fields >> f;) second.push_back(f);
    if (second.size() < 5) continue;
    ReferenceRange range;
    if (kind == 'R') {
      range.known = first[2] != "BS";
      range.low = RangeEnd(first[6]);
      range.high = RangeEnd(second[2]);
      ranges.rows.push_back(range);
    } else {
      range.known = true;
      range.low = RangeEnd(first[7]);
      range.high = RangeEnd(second[3]);
      ranges.columns.push_back(range);
    }
  }
  return ranges;
}

}  // namespace

std::vector<ReferenceRanges> RangesWithGlpsol(const std::vector<TypedProblem>& problems,
                                              const std::string& work_dir) {
  std::ofstream list(work_dir + "/list");
  for (std::size_t n = 0; n < problems.size(); ++n) {
    WriteLp(work_dir, n, LpText(problems[n]));
    list << "p" << n << "\n";
  }
  list.close();
  // glpsol deletes the file of -o first: each run writes a solution of its own.
  const std::string command = "cd '" + work_dir +
                              "' && xargs -P 4 -I{} sh -c 'timeout 20 glpsol --nopresol --lp {}.lp --ranges "
                              "{}.rng -o {}.out > {}.log 2>&1; exit 0' < list";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("glpsol could not be run: " + command);
  std::vector<ReferenceRanges> ranges;
  for (std::size_t n = 0; n < problems.size(); ++n)
    ranges.push_back(ReadRanges(ReadFileBytes(Path(work_dir, n, ".rng"))));
  return ranges;
}
