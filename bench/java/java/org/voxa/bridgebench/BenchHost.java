package org.voxa.bridgebench;

/** What the bridge benchmark calls: the cheapest methods of each result kind. */
public final class BenchHost {
    public static BenchHost instance = new BenchHost();

    public interface Answer {
        String ask(String question);
    }

    public boolean isReady() {
        return true;
    }

    public void shock(int size, int time) {}

    public String echo(String text) {
        return text;
    }

    public String askBack(Answer answer, String question) {
        return answer.ask(question);
    }
}
