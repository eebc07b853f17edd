// What the page says when the program has ended: what the program told on
// its way out (its error, a file it could not complete), as sentences for a
// person rather than lines for a terminal, and how to start it again. The
// exit status a caller of the program reads means nothing on a page.

const ErrorLine = /^cantoplex: error (\d+): (.*)$/;

function sentence(text) {
  const trimmed = text.trim().replace(/^cantoplex: /, '');
  const capital = trimmed.charAt(0).toUpperCase() + trimmed.slice(1);
  return /[.!?]$/.test(capital) ? capital : `${capital}.`;
}

// told: the program's lines, in order; status: its exit status; key: the
// word for pressing a key here ("Press", or "Tap" without a keyboard).
export function endMessage(told, status, key = 'Press') {
  const sentences = told.map((line) => {
    const error = ErrorLine.exec(line.trim());
    return error ? `The program stopped with error ${error[1]}: ${sentence(error[2])}` : sentence(line);
  });
  if (status === 0) sentences.push('The program has ended.');
  else if (!told.some((line) => ErrorLine.test(line.trim()))) sentences.push('The program stopped because of an error.');
  sentences.push(`${key} Enter to start it again.`);
  return sentences.join(' ');
}
